// A list of command lines as one selectable text, as many lines high as it has lines (long lines
// scroll sideways, their bar under the last line), and, while there are lines, a button that hands
// them to the page to run.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QToolButton;

namespace qv {

class CommandListView final : public QWidget {
    Q_OBJECT
public:
    using Run = std::function<void(const QStringList& lines)>;

    // `name` prefixes the object names of the text and the button ("<name>Text", "<name>Run").
    CommandListView(const QString& name, Run run, QWidget* parent = nullptr);

    // Shows `lines` with archive passwords masked; the run button hands on the lines themselves.
    void setLines(const QStringList& lines);
    const QStringList& lines() const { return m_lines; }

private:
    void fitHeight();

    Run m_run;
    QStringList m_lines;
    QPlainTextEdit* m_text;
    QToolButton* m_button;
};

}  // namespace qv
