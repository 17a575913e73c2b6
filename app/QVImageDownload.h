#pragma once

#include <QImage>
#include <QUrl>

#include <functional>

namespace qv {
// The program's image download: https only, through the one HTTPS transport; done gets a null
// image when the address is refused, the download fails or the data is no picture.
void downloadImage(const QUrl& url, std::function<void(const QImage&)> done);
} // namespace qv
