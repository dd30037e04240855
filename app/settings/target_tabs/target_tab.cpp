/*
 * Builds one section widget each for mirror, unarchive and archive from kTexts, indexed by the
 * Section value. Each section holds a target field with a choose button, a relative checkbox and a
 * tail combo; the archive section also gets type chips. Every edit goes through storeChanged,
 * which hands storeSection a change that withSection applies to the matching part of a record
 * copy. recordChanged refreshes only the checkboxes and tail combos; the target texts and archive
 * type are set once, at construction.
 */
#include "settings/target_tabs/target_tab.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "engine/results/enums.h"
#include "settings/tab_toolkit/archive_type_chips.h"
#include "settings/tab_toolkit/directory_chooser.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/tab_column.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The tail combo offers 1 to 3, and its index is tail minus kFirstTail.
constexpr int kFirstTail = 1;
constexpr int kLastTail = 3;

struct SectionTexts {
    const char* name;
    const char* label;
    const char* hint;
    const char* relative;
};

// The order must match the Section enum, since kTexts[section] is indexed by it.
constexpr SectionTexts kTexts[] = {
    {"mirror", "mirror to directory", "Enter your default mirror to directory.",
     "mirror use relative source tail path"},
    {"unarchive", "unarchive to directory", "Enter your default unarchive to directory.",
     "unarchive use relative source tail path"},
    {"archive", "archive to directory", "Enter your default archive to directory.",
     "archive use relative source tail path"},
};

// The parts of a section that this tab edits, read or changed the same way for all three.
template <class F>
void withSection(qz::ConfigRecord& config, int section, F&& f)
{
    // 0 maps to mirror, 1 to unarchive, and any other value to archive. The generic callable is
    // applied to each part type.
    switch (section) {
    case 0:
        f(config.mirror);
        break;
    case 1:
        f(config.unarchive);
        break;
    default:
        f(config.archive);
        break;
    }
}

}  // namespace

TargetTab::TargetTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("targetTab"));
    QVBoxLayout* column = makeTabColumn(*this);
    for (Section section : {mirror, unarchive, archive})
        column->addWidget(makeSection(section));
    column->addStretch();
    // makeSection leaves the checkboxes and combos at their defaults, so this call fills them from
    // the record.
    recordChanged();
}

QWidget* TargetTab::makeSection(Section section)
{
    const SectionTexts& texts = kTexts[section];
    const QString name = QString::fromLatin1(texts.name);
    auto* box = new QWidget;
    box->setObjectName(name + QStringLiteral("Section"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);

    auto* field = new OutlinedField(QString::fromLatin1(texts.label), QString::fromLatin1(texts.hint), box);
    QLineEdit* target = field->edit();
    target->setObjectName(name + QStringLiteral("Target"));
    // The text is set before textChanged is connected, so the initial fill is not stored back.
    withSection(record(), section, [&](const auto& part) { target->setText(QString::fromStdString(part.target)); });
    connect(target, &QLineEdit::textChanged, this,
            [this, section](const QString& text) { storeTarget(section, text); });
    QToolButton* choose = field->addButton(false, name + QStringLiteral("Choose"), QStringLiteral("choose a directory"),
                                           glyphIcon(materialIcon::folderOpen, QStyle::SP_DirOpenIcon));
    // Choosing is disabled whenever isIos() is true, and the path can then only be typed.
    choose->setEnabled(!isIos());
    connect(choose, &QToolButton::clicked, this, [this, target] {
        // The chosen path goes through setText, which fires textChanged and so stores it like
        // typed text.
        chooseDirectory(*this, app(), [target](const QString& path) { target->setText(path); });
    });
    rows->addWidget(field);

    SectionControls& controls = m_sections[section];
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    controls.relative = new QCheckBox(box);
    controls.relative->setObjectName(name + QStringLiteral("Relative"));
    // clicked fires only on user action, so setChecked in recordChanged does not store again.
    connect(controls.relative, &QCheckBox::clicked, this,
            [this, section](bool checked) { storeRelative(section, checked); });
    auto* relativeText = new QLabel(QString::fromLatin1(texts.relative), box);
    relativeText->setBuddy(controls.relative);
    controls.tail = new QComboBox(box);
    controls.tail->setObjectName(name + QStringLiteral("Tail"));
    controls.tail->setFixedWidth(70);
    for (int tail = kFirstTail; tail <= kLastTail; ++tail)
        controls.tail->addItem(QString::number(tail), tail);
    connect(controls.tail, &QComboBox::activated, this, [this, section, combo = controls.tail](int index) {
        // An invalid index stores kFirstTail.
        storeTail(section, index < 0 ? kFirstTail : combo->itemData(index).toInt());
    });
    row->addWidget(controls.relative);
    row->addWidget(relativeText, 1);
    row->addWidget(controls.tail);
    rows->addLayout(row);

    if (section == archive) {
        QStringList types{QStringLiteral("tgz"), QStringLiteral("tar")};
        // When extra types are enabled, the two defaults are replaced by every ArchiveType name.
        if (extraArchiveTypes()) {
            types.clear();
            for (std::string_view type : qz::EnumTraits<qz::ArchiveType>::names)
                types << QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size()));
        }
        // A type the file holds that is not offered (zip, tbz, txz) shows as it is and stays stored
        // until a chip is chosen; it is never taken for tgz.
        const QString stored = QString::fromStdString(record().archive.type);
        if (!stored.isEmpty() && !types.contains(stored))
            types << stored;
        // An empty stored type gives indexOf -1, which is clamped to 0, so the first type shows
        // selected without being stored.
        const int selected = std::max<int>(0, static_cast<int>(types.indexOf(stored)));
        rows->addWidget(new ArchiveTypeChips(
            QStringLiteral("choice archive type"), types, selected,
            [this](const QString& type) {
                // The current archive section is copied, so only its type changes.
                qz::ArchiveSection part = record().archive;
                part.type = type.toStdString();
                store(QStringLiteral("archive"), record().copyWith({.archive = part}));
            },
            box));
    }
    return box;
}

void TargetTab::recordChanged()
{
    for (int section = mirror; section <= archive; ++section) {
        const SectionControls& controls = m_sections[static_cast<std::size_t>(section)];
        withSection(record(), section, [&](const auto& part) {
            controls.relative->setChecked(part.relative);
            // Out-of-range tails only show clamped and the record is left as it is. A tail of 0
            // shows index 0, and a tail of 7 shows as 3, at index 2.
            controls.tail->setCurrentIndex(std::clamp(part.tail, kFirstTail, kLastTail) - kFirstTail);
        });
    }
}

void TargetTab::storeTarget(Section section, const QString& target)
{
    storeChanged(section, [&](auto& part) { part.target = target.toStdString(); });
}

void TargetTab::storeRelative(Section section, bool relative)
{
    storeChanged(section, [&](auto& part) { part.relative = relative; });
}

void TargetTab::storeTail(Section section, int tail)
{
    storeChanged(section, [&](auto& part) { part.tail = tail; });
}

template <class F>
void TargetTab::storeChanged(Section section, F&& change)
{
    guarded(QStringLiteral("TargetTab"), [&] {
        // The store key is the section's name from kTexts, such as "mirror".
        storeSection(QString::fromLatin1(kTexts[section].name),
                     [&](qz::ConfigRecord& copy) { withSection(copy, section, change); });
    });
}

}  // namespace qv
