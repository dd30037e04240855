// The system information page ("/setting/sysinfo"): the package information, the OS and device
// identifier, and the device information of the running application, one two-line row each, which
// the copy button puts on the clipboard as JSON.
#pragma once

#include "online/page_host/context/app_services.h"

#include <QWidget>

class QVBoxLayout;

namespace qv {

class SystemInfoPage final : public QWidget {
    Q_OBJECT
public:
    explicit SystemInfoPage(const AppContext& context, QWidget* parent = nullptr);

    // Puts the system information on the clipboard as indented JSON and says "Copied".
    void copySystemInfo();

private:
    void addRow(QVBoxLayout& rows, const QString& name, const QString& value);

    const AppContext& m_context;
};

}  // namespace qv
