/*
 * Tests the YAML preview page: it shows the given text unchanged in a fixed-pitch area that can
 * scroll both ways. Edits made there are dropped, and going back hands the opener no value.
 */
#include "settings/prefs/yaml_preview_page.h"
#include "settings/prefs/tests/prefs_test_world.h"

#include "testing/qt/screenshots.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace qv {
namespace {

using testing::PrefsPageTest;

TEST_F(PrefsPageTest, YamlPreviewScrollsBothWaysAndGoesBackWithoutAResult)
{
    qz::ConfigRecord record;
    record.name = "preview";
    // A 300-character command forces a horizontal scroll range, and 60 defines force a vertical
    // one.
    record.commands = {"list -s ~/Pictures --pattern " + std::string(300, 'x')};
    for (int i = 0; i < 60; ++i)
        record.define.emplace_back("key" + std::to_string(i), "value");
    const QString yaml = QString::fromStdString(record.toYaml());
    const qz::ConfigRecord openers = record;

    // The outer optional tells whether the callback ran at all, and the inner one what it was
    // given.
    std::optional<std::optional<QVariant>> received;
    openYamlPreviewPage(root->context(), yaml, [&](const std::optional<QVariant>& popped) { received = popped; });
    testing::drainEvents();
    auto* page = qobject_cast<YamlPreviewPage*>(router().currentPage());
    ASSERT_NE(page, nullptr);
    QPlainTextEdit* text = page->textArea();
    EXPECT_EQ(text->toPlainText(), yaml);
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(text->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
    testing::saveScreens(*root, QStringLiteral("yaml-preview"));

    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, " edited");
    page->findChild<QToolButton*>(QStringLiteral("yamlPreviewBack"))->click();
    testing::drainEvents();
    EXPECT_EQ(router().depth(), 1);
    ASSERT_TRUE(received.has_value());
    // The callback ran but got no value, even though the text was edited.
    EXPECT_FALSE(received->has_value());
    // The record the YAML came from is untouched.
    EXPECT_EQ(record, openers);
}

}  // namespace
}  // namespace qv
