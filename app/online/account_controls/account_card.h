// The profile card of the personal centre: a round avatar (the picture at the avatar address, or
// the name's first two letters), the name, the e-mail address and, when there is one, the bio.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

namespace qv {

// The letters of an avatar without a picture: the first two characters of the name, the whole name
// when it is shorter, "?" when it is empty.
QString avatarLetters(const QString& name);

class AvatarView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 64;
    explicit AvatarView(QWidget* parent = nullptr);

    void setLetters(const QString& letters);
    void setPicture(const QPixmap& picture);
    const QString& letters() const { return m_letters; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letters;
    QPixmap m_picture;
};

class AccountCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 120;
    // Fetches the picture at an address and hands it to the callback (not called when it fails).
    using PictureLoader = std::function<void(const QString& url, QObject* context, std::function<void(QPixmap)> done)>;

    explicit AccountCard(PictureLoader loader, QWidget* parent = nullptr);

    void setProfile(const QString& name, const QString& email, const QString& bio, const QString& avatarUrl);
    AvatarView& avatar() const { return *m_avatar; }

private:
    PictureLoader m_loader;
    AvatarView* m_avatar;
    QLabel* m_name;
    QLabel* m_email;
    QLabel* m_bio;
    QString m_avatarUrl;
};

}  // namespace qv
