/*
 * A monospaced, wrapping, selectable plain-text label showing the single line commandLinePreview
 * builds from a record, its sources and the home prefix. Each setInputs call replaces the whole
 * text.
 */
#include "work/console/command_line_preview_view.h"

#include "work/command_text/command_line_preview.h"

#include <QFontDatabase>

namespace qv {

CommandLinePreview::CommandLinePreview(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("commandLinePreview"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setWordWrap(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void CommandLinePreview::setInputs(const qz::ConfigRecord& record, const std::vector<std::string>& sources,
                                   std::string_view home)
{
    setText(QString::fromStdString(commandLinePreview(record, sources, home)));
}

}  // namespace qv
