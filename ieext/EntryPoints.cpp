/*
 * Exports the library's four C entry points. Registering and unregistering go through one
 * Registrar for the current user, built from the library's own path and the native host program
 * beside it. Class objects are handed out only for the extension's class. Whether the library may
 * unload is answered from ModuleLock's state.
 */
#include "ieext/EntryPoints.h"

#include "ieext/IEExtensionFactory.h"
#include "ieext/Identifiers.h"
#include "ieext/LibraryPath.h"
#include "ieext/ModuleLock.h"
#include "ieext/NativeHostManifest.h"
#include "ieext/Registrar.h"

#include <QFileInfo>
#include <QtDebug>

// Default visibility keeps these names visible to a symbol lookup even in a build that hides
// symbols by default.
#define ORVIK_EXPORT extern "C" __attribute__((visibility("default")))

using namespace orvik;

namespace {

Registrar CurrentUserRegistrar() {
    return Registrar(RegistrationPlaces::forCurrentUser(), LibraryPath(),
                     LibraryFolder() + QLatin1Char('/') + kNativeHostProgram);
}

} // namespace

ORVIK_EXPORT HResult DllRegisterServer() {
    QString error;
    if (CurrentUserRegistrar().registerServer(&error))
        return S_OK;
    qWarning().noquote() << "Orvik registration failed:" << error;
    return SELFREG_E_CLASS;
}

ORVIK_EXPORT HResult DllUnregisterServer() {
    QString notes;
    CurrentUserRegistrar().unregisterServer(&notes);
    if (!notes.isEmpty())
        qWarning().noquote() << notes;
    return S_OK;
}

ORVIK_EXPORT HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!clsid || !iid)
        return E_INVALIDARG;
    if (!(*clsid == CLSID_IEExtension))
        return CLASS_E_CLASSNOTAVAILABLE;
    return IEExtensionFactory::create(*iid, object);
}

ORVIK_EXPORT HResult DllCanUnloadNow() {
    return ModuleLock::canUnload() ? S_OK : S_FALSE;
}
