/*
 * Shows an account profile as a round avatar above the name, e-mail and bio labels. setProfile
 * fills the labels and then either puts the name's letters in the avatar or empties the circle and
 * asks the loader for the picture at the avatar address. m_avatarUrl holds the address currently
 * wanted, and a loaded picture is shown only if its address still matches. AvatarView keeps at
 * most one of letters and picture, and paints the picture clipped to a circle or a
 * Highlight-coloured disc with the letters.
 */
#include "online/account_controls/account_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

QString avatarLetters(const QString& name)
{
    // left(2) gives the whole name when it is shorter: "Ana" gives "An" and "A" gives "A".
    return name.isEmpty() ? QStringLiteral("?") : name.left(2);
}

AvatarView::AvatarView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("avatar"));
    setFixedSize(kSize, kSize);
}

void AvatarView::setLetters(const QString& letters)
{
    m_letters = letters;
    // Dropping the picture sends paintEvent to the letters branch.
    m_picture = {};
    update();
}

void AvatarView::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_letters.clear();
    update();
}

void AvatarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (!m_picture.isNull()) {
        // The clip path keeps the picture inside the circle drawn by the letters branch.
        painter.setClipPath(circle);
        painter.drawPixmap(rect(), m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        return;
    }
    // An empty m_letters, set while a picture loads, leaves a plain disc.
    painter.fillPath(circle, palette().color(QPalette::Highlight));
    QFont font = painter.font();
    // A pixel size keeps the letters the same height whatever point size the widget's font has.
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(rect(), Qt::AlignCenter, m_letters);
}

AccountCard::AccountCard(PictureLoader loader, QWidget* parent)
    : QWidget(parent), m_loader(std::move(loader)), m_avatar(new AvatarView), m_name(new QLabel), m_email(new QLabel),
      m_bio(new QLabel)
{
    setObjectName(QStringLiteral("accountCard"));
    setMinimumHeight(kHeight);
    m_name->setObjectName(QStringLiteral("cardName"));
    m_email->setObjectName(QStringLiteral("cardEmail"));
    m_bio->setObjectName(QStringLiteral("cardBio"));
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    // The name is bold and 1.2 times the label's normal point size.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.2);
    m_name->setFont(nameFont);
    m_bio->setWordWrap(true);
    m_bio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* label : {m_name, m_email})
        label->setAlignment(Qt::AlignHCenter);
    // The profile comes from the server: shown as it is, never read as markup.
    for (QLabel* label : {m_name, m_email, m_bio})
        label->setTextFormat(Qt::PlainText);
    // Lets the address be selected and copied with the mouse.
    m_email->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_avatar, 0, Qt::AlignHCenter);
    layout->addWidget(m_name);
    layout->addWidget(m_email);
    layout->addSpacing(10);
    // Stretch 1 gives the bio the spare height, and its top alignment keeps the text under the
    // e-mail.
    layout->addWidget(m_bio, 1);
}

void AccountCard::setProfile(const QString& name, const QString& email, const QString& bio, const QString& avatarUrl)
{
    m_name->setText(name);
    m_email->setText(email);
    m_bio->setText(bio);
    // An empty bio is hidden rather than left as a blank label.
    m_bio->setVisible(!bio.isEmpty());
    if (avatarUrl.isEmpty()) {
        // Clearing the wanted address makes a picture still loading for an earlier address fail
        // the check in the callback.
        m_avatarUrl.clear();
        m_avatar->setLetters(avatarLetters(name));
        return;
    }
    // The same address with its picture already shown needs no reload; if that address is still
    // loading, it is requested again.
    if (avatarUrl == m_avatarUrl && m_avatar->hasPicture())
        return;
    // The picture and no letters: the circle stays plain until the picture comes.
    m_avatar->setLetters(QString());
    m_avatarUrl = avatarUrl;
    // Without a loader the circle stays plain.
    if (m_loader)
        m_loader(avatarUrl, this, [this, avatarUrl](const QPixmap& picture) {
            // The captured address is compared with the current one, so a picture for an address
            // that has since been replaced is dropped.
            if (avatarUrl == m_avatarUrl)
                m_avatar->setPicture(picture);
        });
}

}  // namespace qv
