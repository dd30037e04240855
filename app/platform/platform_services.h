// The operating-system services the desktop application uses, handed to appMain by the host. Each
// is an interface with a Linux implementation, a _WIN32 one and a fake for tests, in a folder of its
// own under app/platform/. The host owns the implementations; the application only borrows them.
#pragma once

namespace qv {

class WindowManager;          // the main window: size, position, limits, title, show, focus
class SingleInstanceChannel;  // hands a second start's arguments to the first instance
class Clipboard;
class ScreenInfo;     // the screens and their logical sizes
class UrlLauncher;    // opens an address in the user's browser
class SystemOpener;   // opens a path with the program the system associates with it
class FileDialogs;    // file and folder pickers
class ProgramRunner;  // runs a program with an argument list, never through a shell
class DeviceInfo;     // the device identifier, device and package information
class TokenVault;     // secrets kept with the system's per-user protection
class RegistryTools;  // "reg" by its system path and the user's PATH; Windows only, else null

struct PlatformServices {
    WindowManager* windowManager = nullptr;
    SingleInstanceChannel* singleInstance = nullptr;
    Clipboard* clipboard = nullptr;
    ScreenInfo* screens = nullptr;
    UrlLauncher* urlLauncher = nullptr;
    SystemOpener* systemOpener = nullptr;
    FileDialogs* fileDialogs = nullptr;
    ProgramRunner* programRunner = nullptr;
    DeviceInfo* deviceInfo = nullptr;
    TokenVault* tokenVault = nullptr;
    RegistryTools* registry = nullptr;
};

}  // namespace qv
