#include "work/console/run_progress_row.h"

namespace qv {

QString runProgressText(const QString& text, int done, int total)
{
    return QString::number(done) + QLatin1Char('/') + QString::number(total) + QStringLiteral(" - ") + text;
}

RunProgressRow::RunProgressRow(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("runProgressRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A long line path must not widen the page.
    setMinimumWidth(1);
    setProgress({}, 0, 0);
}

void RunProgressRow::setProgress(const QString& text, int done, int total)
{
    setText(runProgressText(text, done, total));
}

}  // namespace qv
