// The base of the Prefs page's tabs. A tab shows the page's record and never writes it itself: it
// builds a changed copy and hands it to the page under a section name, and the page applies the
// section and tells every tab that the record changed.
#pragma once

#include "engine/config/config_record.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace qv {

struct AppContext;

// Applies one section of a changed copy to the page's record: "job", "archive", "unarchive",
// "mirror", "define", "fields", "search", "filter", "collect" or "metadata".
using StoreConfigSection = std::function<void(const QString& section, const qz::ConfigRecord& changed)>;

// What the page hands to each tab it makes.
struct PrefsTabContext {
    // The page's record, which lives as long as the page. Tabs read it; only "Apply Directory
    // Structure" of the variable tab writes its three targets directly.
    qz::ConfigRecord& record;
    StoreConfigSection store;
    const AppContext& app;
    bool isIos = false;              // disables the directory choosers
    bool extraArchiveTypes = false;  // offers zip, tbz and txz besides tgz and tar
};

class PrefsTab : public QWidget {
    Q_OBJECT
public:
    explicit PrefsTab(const PrefsTabContext& context, QWidget* parent = nullptr);

    // Called by the page after every change of its record (an applied section, a loaded file).
    // Controls that show the record's current value (check boxes, the tail and archive-type
    // choices) read it again; text fields, chips and lists keep what they show until the tab is
    // made anew.
    virtual void recordChanged() {}

protected:
    qz::ConfigRecord& record() const { return m_context.record; }
    const AppContext& app() const { return m_context.app; }
    bool isIos() const { return m_context.isIos; }
    bool extraArchiveTypes() const { return m_context.extraArchiveTypes; }
    void store(const QString& section, const qz::ConfigRecord& changed) const;
    // Hands the page a copy of the record that `change` altered in `section`. The page takes only
    // that section from the copy, so the copy may carry the record's other values.
    void storeSection(const QString& section, const std::function<void(qz::ConfigRecord& copy)>& change) const;

private:
    PrefsTabContext m_context;
};

}  // namespace qv
