// The notice dialog: a markdown text under an optional title, with a "Do not show again" row for a
// period and a close button. The notice check shows server notices in it and stores the user's
// choice when it is closed by its button; other pages show a text in it without that row. A tap
// outside it closes it and stores nothing. Links in the text follow onNoticeLink.
#pragma once

#include "core/controls/overlay_dialog.h"
#include "online/notices/notice_link.h"

#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class MarkdownText;
class UrlLauncher;
struct AppContext;

// The do-not-disturb periods offered, in order.
inline const QStringList kNoticePeriods{QStringLiteral("today"), QStringLiteral("thisweek"),
                                        QStringLiteral("thismonth")};

// What closing the dialog with its button stores: the checkbox, the chosen period and the notice.
struct NoticeChoice {
    bool isDnd = false;
    QString period;
    QString id;
    QString text;
    QString title;
};

struct NoticeDialogFields {
    QString id;    // the notice id as decimal text (any text for other uses)
    QString text;  // markdown
    std::optional<QString> title;
    bool showDoNotDisturb = true;
    // When set, the close button hands it the choice before the dialog goes.
    std::function<void(const NoticeChoice& choice)> onSave;
};

// Where the dialog's links go.
struct NoticeLinkTargets {
    UrlLauncher* launcher = nullptr;
    RouteNavigator go;
    // Told of each address that was refused.
    std::function<void(const QString& address)> refused;
};

class NoticeDialog final : public OverlayDialog {
    Q_OBJECT
public:
    NoticeDialog(QWidget& host, NoticeDialogFields fields, NoticeLinkTargets links);

    const NoticeDialogFields& fields() const { return m_fields; }
    // The dialog's state: the checkbox (false at start) and the period ("today" at start).
    bool doNotDisturb() const { return m_doNotDisturb; }
    const QString& period() const { return m_period; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void onClose();
    void onLink(const QString& address);

    NoticeDialogFields m_fields;
    NoticeLinkTargets m_links;
    bool m_doNotDisturb = false;
    QString m_period = kNoticePeriods.front();
    QLabel* m_title;
    MarkdownText* m_body;
    QCheckBox* m_checkBox = nullptr;
    QLabel* m_dndLabel = nullptr;
    QComboBox* m_periods = nullptr;
    QPushButton* m_close;
};

// The snack bar of a refused link (English; the Chinese one stands beside it).
inline const QString kRefusedLinkText = QStringLiteral("link not opened: only web and mail addresses open");

// Shows the dialog over the application's pages, its links going to the URL launcher and the
// router of `context`, refused ones to the log and a snack bar; the dialog deletes itself when it
// closes.
NoticeDialog* showNoticeDialog(const AppContext& context, NoticeDialogFields fields);

}  // namespace qv
