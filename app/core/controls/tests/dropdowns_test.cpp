/*
 * Tests the two dropdown controls: LabeledDropdown, given a first text, a placeholder, an icon, a
 * string list, the selected text and a callback, and EnumDropdown, which lists enumeration values
 * by their names. A choice is simulated by emitting the combo box's activated signal, so the
 * callbacks are checked without clicks. The last test saves a screenshot of both kinds on one
 * page.
 */
#include "core/controls/enum_dropdown.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/labeled_dropdown.h"

#include "testing/qt/screenshots.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LabeledDropdownTest, SelectedValueHintAndChoice)
{
    const QStringList items{QStringLiteral("Roboto"), QStringLiteral("Droid Sans Fallback")};
    QStringList chosen;
    LabeledDropdown dropdown({QStringLiteral("font"), QStringLiteral("choose a font"), {}}, items,
                             QStringLiteral("Droid Sans Fallback"), [&](const QString& text) { chosen << text; });
    EXPECT_EQ(dropdown.comboBox()->currentText(), QStringLiteral("Droid Sans Fallback"));
    // activated(0) stands for the user choosing the first row; the callback gets that row's text.
    Q_EMIT dropdown.comboBox()->activated(0);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Roboto")});

    // A selected text that is not among the items leaves no row chosen, index -1, so the
    // placeholder shows.
    LabeledDropdown empty({QStringLiteral("font"), QStringLiteral("choose a font"), {}}, items, QStringLiteral("Comic"),
                          nullptr);
    EXPECT_EQ(empty.comboBox()->currentIndex(), -1);
    EXPECT_EQ(empty.comboBox()->placeholderText(), QStringLiteral("choose a font"));
}

TEST(EnumDropdownTest, EntriesNameTheValuesAlignedRight)
{
    using qz::ArchiveType;
    std::vector<ArchiveType> chosen;
    // The values show in the given order, named by their enumeration names, and the initial value
    // selects its own row.
    EnumDropdown<ArchiveType> dropdown({ArchiveType::tgz, ArchiveType::zip, ArchiveType::txz}, ArchiveType::zip,
                                       [&](ArchiveType type) { chosen.push_back(type); });
    ASSERT_EQ(dropdown.count(), 3);
    EXPECT_EQ(dropdown.itemText(2), QStringLiteral("txz"));
    EXPECT_EQ(dropdown.currentText(), QStringLiteral("zip"));
    // Each entry's alignment is read from its item data under TextAlignmentRole.
    const auto alignment = dropdown.itemData(0, Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignRight);
    // activated(2) hands the callback the third value, txz.
    Q_EMIT dropdown.activated(2);
    EXPECT_EQ(chosen, std::vector{ArchiveType::txz});
}

TEST(DropdownsTest, Screens)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    // One dropdown with an icon, one with an empty selection so its placeholder shows, and an enum
    // dropdown, all without callbacks.
    layout->addWidget(new LabeledDropdown(
        {QStringLiteral("font"), QStringLiteral("choose a font"), glyphIcon(0xe167, QStyle::SP_FileIcon)},
        {QStringLiteral("Roboto"), QStringLiteral("Droid Sans Fallback")}, QStringLiteral("Roboto"), nullptr, &page));
    layout->addWidget(new LabeledDropdown({QStringLiteral("locale"), QStringLiteral("choose a language"), {}},
                                          {QStringLiteral("en"), QStringLiteral("zh")}, QString(), nullptr, &page));
    layout->addWidget(new EnumDropdown<qz::ArchiveType>({qz::ArchiveType::tgz, qz::ArchiveType::zip},
                                                        qz::ArchiveType::tgz, nullptr, &page));
    // The stretch keeps the dropdowns at the top of the 320x220 shot.
    layout->addStretch(1);
    qv::testing::saveScreens(page, QStringLiteral("dropdowns"), QSize(320, 220));
}

}  // namespace
}  // namespace qv
