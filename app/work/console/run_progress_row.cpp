#include "work/console/run_progress_row.h"

#include "engine/loggers/password_mask.h"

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
    // The text is a batch line, which may carry an archive password.
    setText(QString::fromStdString(qz::maskPasswords(runProgressText(text, done, total).toStdString())));
}

}  // namespace qv
