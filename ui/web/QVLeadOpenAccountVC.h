#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;

// The account-opening guide: download the mobile app to open an account, with the QR code whose
// address the screen passes (a placeholder until the picture arrives; a failed download keeps
// it). The dialog router shows one inside its open-account window and passes a new address each
// time, so the last downloaded code replaces the previous one.
class QVLeadOpenAccountVC : public QWidget {
    Q_OBJECT
public:
    // Downloads an image over the program's HTTPS transport; done gets a null image on failure.
    using ImageDownload = std::function<void(const QUrl& url, std::function<void(const QImage&)> done)>;
    static constexpr int kCodeSide = 150;

    explicit QVLeadOpenAccountVC(QWidget* parent = nullptr);

    void setImageDownload(ImageDownload download) { m_download = std::move(download); }
    QString imageUrlStr() const { return m_imageUrlStr; }
    // Stores the address; a non-empty one starts the download.
    void setImageUrlStr(const QString& address);
    // Whether the QR code shown is a downloaded one (not the placeholder).
    bool showsDownloadedCode() const { return m_downloaded; }
    QLabel* loadImageView() const { return m_loadImageView; }
    QLabel* topTips() const { return m_topTips; }
    QLabel* bottomTips() const { return m_bottomTips; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPlaceholder();

    QString m_imageUrlStr;
    ImageDownload m_download;
    QLabel* m_loadImageView = nullptr;
    QLabel* m_topTips = nullptr;
    QLabel* m_bottomTips = nullptr;
    bool m_downloaded = false;
    quint64 m_generation = 0;
};
