#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace backend {

class BackendServer;

// The avatar pictures the member login names ("/static/avatar/<member>.png"): small PNGs made
// here, served once a login has named them.
class MemberAvatars {
public:
    static QString avatarPath(const QString& memberId);
    // The avatar address of a member, served from now on.
    static QString serveAvatar(BackendServer& server, const QString& memberId);
    // A width x width PNG: a filled disc in the member's colour on a light ground.
    static QByteArray avatarPng(const QString& memberId, int width = 64);
    // An RGB PNG of the given size whose pixels the function gives.
    using Pixel = std::function<std::array<quint8, 3>(int x, int y)>;
    static QByteArray rgbPng(int width, int height, const Pixel& pixel);
};

} // namespace backend
