#pragma once

#include "browser/NativeMessage.h"
#include "ieext/ComPtr.h"
#include "ieext/Dispatch.h"
#include "ieext/EntryPoints.h"

#include <QString>

namespace orvik {

// Loads libOrvik.so and reaches its class only through the library's four entry points, the
// class factory and dispatch, as any caller of the component does.
class ComponentHost {
public:
    explicit ComponentHost(QString libraryPath);
    ComponentHost(const ComponentHost&) = delete;
    ComponentHost& operator=(const ComponentHost&) = delete;

    bool load(QString* error);

    HResult registerServer() const { return registerServer_(); }
    HResult unregisterServer() const { return unregisterServer_(); }

    // Creates Orvik.IEExtension, sets its five properties by name, calls ShowInfo and returns
    // once the dialog has closed. False with a reason when any step fails.
    bool showInfo(const AddLinkRequest& request, QString* error) const;

    // Everything but the dialog: creates Orvik.IEExtension, sets a property and reads it back,
    // releases the object and asks the library whether it may now be unloaded. Needs no display
    // and no vault, so an installation can be checked from a script.
    bool selfCheck(QString* error) const;

private:
    bool createObject(ComPtr<IDispatch>& object, QString* error) const;

    QString libraryPath_;
    DllRegisterServerFn registerServer_ = nullptr;
    DllUnregisterServerFn unregisterServer_ = nullptr;
    DllGetClassObjectFn getClassObject_ = nullptr;
    DllCanUnloadNowFn canUnloadNow_ = nullptr;
};

} // namespace orvik
