// The path box of the quick-actions page: collects source paths from files dropped on it, from the
// clipboard (files, a JSON list or free text) and from the file and folder choosers, into the page's
// own list, which it changes in place. It never tests whether a path exists.
#pragma once

#include "online/page_host/context/app_services.h"

#include <QFrame>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class QToolButton;

namespace qv {

class PathBox final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 140;

    // Turns pasted free text into paths.
    using Splitter = std::function<QStringList(const QString& text)>;
    // Called by "delete box contents" with the kind "clear" and the (emptied) paths.
    using Changed = std::function<void(const QString& kind, const QStringList& paths)>;

    // `paths` is the page's list and outlives the box. `archiveTypes` decides which archive groups
    // the file chooser offers.
    PathBox(const AppServices& services, QStringList& paths, Splitter splitter, std::optional<QStringList> archiveTypes,
            Changed onChanged, QWidget* parent = nullptr);

    // Shows the paths again after the page changed its list.
    void refresh();
    bool dragging() const { return m_dragging; }

    // The tool buttons' actions.
    void pasteFromClipboard();
    void chooseFiles();
    void chooseDirectory();
    void deleteContents();

Q_SIGNALS:
    // The box changed the paths (a drop, a paste, a choice or "delete box contents"); not sent for
    // refresh().
    void pathsEdited();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteText(const QString& text);
    // Shows the paths after the box changed them and sends pathsEdited.
    void edited();
    void appendDistinct(const QStringList& paths);
    void setDragging(bool dragging);

    const AppServices& m_services;
    QStringList& m_paths;
    Splitter m_splitter;
    std::optional<QStringList> m_archiveTypes;
    Changed m_onChanged;
    bool m_isIos;
    bool m_dragging = false;
    QStackedLayout* m_stack;
    QLabel* m_empty;
    QPlainTextEdit* m_list;
};

// The paths without repeats, the first of equal paths kept where it stood.
QStringList withoutDuplicates(const QStringList& paths);

// The paths as the box shows them: a JSON array of strings.
QString pathsAsJson(const QStringList& paths);

}  // namespace qv
