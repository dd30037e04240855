// What the Prefs page does with files: "save to default yaml", and the menu's saveas, load and view.
// The YAML text is taken when an action starts; the disk work runs on a worker thread. The snack
// bar of "save to default yaml" shows while the page is shown, those of the menu actions while the
// application shows its router. A load or save that fails says so in a snack bar over the page
// shown then ("failure: saveTo:<path>, <error>", "failure: loadFrom:<path>, <error>"), also when the
// page that asked has gone; write and read failures and records that do not parse then reach the
// application's handling of uncaught errors, and the other refusals are logged.
#pragma once

#include "online/page_host/context/app_services.h"
#include "engine/config/config_record.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace qv {

struct PrefsFileActionsDeps {
    const AppContext& context;
    qz::ConfigRecord& record;  // the page's record
    QWidget& page;
    // True until the page has been left (its deletion may come later).
    std::function<bool()> mounted;
    // Puts a loaded record in place of the page's record.
    std::function<void(const qz::ConfigRecord& loaded)> adopt;
};

// The default configuration file's name.
inline const QString kDefaultConfigFileName = QStringLiteral("Quarvello.yaml");

// "qz_" with the local date and time up to the seconds and ".yaml": qz_20251104T153012.yaml.
QString suggestedSaveName(const QDateTime& now);

// The view's text: the YAML in a fenced markdown block.
QString yamlPreviewMarkdown(const QString& yaml);

class PrefsFileActions {
public:
    explicit PrefsFileActions(PrefsFileActionsDeps deps) : m_deps(std::move(deps)) {}

    // Writes the record's YAML over "Quarvello.yaml" in the documents folder; "saveTo:<path>".
    void saveDefaultConfig();
    // Asks for a location (desktop only) and writes the record's YAML there; "saveTo:<path>".
    void saveConfigAs();
    // Asks for a YAML file and loads it into the page's record when it is for this system; a
    // qz_target_dir in its variables ("~" standing for the application's HOME) moves the documents
    // folder there first; "loadFrom:<path>".
    void loadConfigFile();
    // Shows the record's YAML in the notice dialog, without a title or a do-not-disturb row.
    void viewConfigAsYaml();

private:
    void loadConfigIntoPrefs(const QString& path, const QByteArray& data);
    bool moveDocumentsDir(const QString& path, const QString& directory);

    PrefsFileActionsDeps m_deps;
};

}  // namespace qv
