/*
 * Checks the filter text for each form of extension and for a MIME type, then drives real
 * QFileDialogs. One dialog is accepted after a file name is typed in, another is rejected. The
 * tests assert that the continuation runs only after the close, and with the expected answer.
 */
#include "platform/file_dialogs/qt_file_dialogs.h"

#include "testing/qt/event_loop.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

TEST(NameFilterFor, AcceptsEveryExtensionFormAndMimeTypes)
{
    struct Case {
        FileTypeGroup group;
        QString filter;
    };
    // The yaml case expects the MIME type's globs to add nothing beyond the two listed extensions
    // once duplicates are removed. The tar.gz case shows a dotted extension becoming *.tar.gz.
    const Case kCases[] = {
        {{QStringLiteral("all files"), {}, {}}, QStringLiteral("all files (*)")},
        {{QStringLiteral("image files"), {QStringLiteral("*.jpg"), QStringLiteral(".jpeg"), QStringLiteral("png")}, {}},
         QStringLiteral("image files (*.jpg *.jpeg *.png)")},
        {{QStringLiteral("yaml files"),
          {QStringLiteral("*.yml"), QStringLiteral("*.yaml")},
          {QStringLiteral("application/x-yaml")}},
         QStringLiteral("yaml files (*.yml *.yaml)")},
        {{QStringLiteral("tape archive"), {QStringLiteral("tar.gz")}, {}}, QStringLiteral("tape archive (*.tar.gz)")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(nameFilterFor(c.group), c.filter);
    }
}

QFileDialog* openDialog()
{
    // Runs pending events so that open() has shown the dialog; with a null parent it is a
    // top-level widget.
    testing::drainEvents();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(QtFileDialogs, AnswersWithTheChosenFilesOnceClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.yaml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file exists so that the ExistingFile mode accepts the name typed below.
    file.close();

    QtFileDialogs dialogs(nullptr);
    std::optional<QStringList> chosen;
    dialogs.chooseFiles({QStringLiteral("Pick"),
                         QStringLiteral("Choose"),
                         dir.path(),
                         {{QStringLiteral("yaml files"), {QStringLiteral("*.yaml")}, {}}},
                         {}},
                        false, [&](const QStringList& paths) { chosen = paths; });
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(chosen.has_value()) << "the chooser must not block or answer before it closes";
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Choose"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{"yaml files (*.yaml)"});
    // A line edit with this object name is found only in Qt's own widget-based dialog; the assert
    // stops the test when it is missing.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("job.yaml"));
    static_cast<QDialog*>(dialog)->accept();
    testing::drainEvents();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{path});
}

TEST(QtFileDialogs, ClosingWithoutAChoiceAnswersNothing)
{
    QtFileDialogs dialogs(nullptr);
    std::optional<QString> chosen;
    dialogs.chooseDirectory({}, [&](const QString& path) { chosen = path; });
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    testing::drainEvents();
    ASSERT_TRUE(chosen.has_value());
    // Holding a value that is an empty string shows that the continuation ran, with no choice.
    EXPECT_EQ(*chosen, QString());
}

}  // namespace
}  // namespace qv
