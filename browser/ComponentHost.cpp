/*
 * Loads a component library with dlopen, resolves its four entry points, and drives the component
 * only through its class factory and IDispatch calls made by name. load must succeed first,
 * because the other methods call function pointers that remain null until then. showInfo sets five
 * string properties and invokes ShowInfo. selfCheck round-trips one property, releases the object,
 * and then asks the library whether it can unload. Every failure reports the failing step and its
 * HResult as text through the error out-parameter.
 */
#include "browser/ComponentHost.h"

#include "ieext/ClassFactory.h"
#include "ieext/ComPtr.h"
#include "ieext/Dispatch.h"
#include "ieext/Identifiers.h"

#include <QFile>

#include <dlfcn.h>

namespace orvik {

namespace {

// Formats an HResult as eight zero-padded hex digits, so 5 becomes "0x00000005".
QString Hex(HResult hr) {
    return QStringLiteral("0x%1").arg(quint32(hr), 8, 16, QLatin1Char('0'));
}

// Writes error only on failure; on success it leaves any earlier text unchanged.
bool Check(HResult hr, const QString& step, QString* error) {
    if (Succeeded(hr))
        return true;
    *error = QStringLiteral("%1 failed (%2).").arg(step, Hex(hr));
    return false;
}

// Resolves the property's DispId by name and then performs a property put with one string Variant;
// each step's failure is named separately.
bool SetProperty(IDispatch* object, const QString& name, const QString& value, QString* error) {
    DispId id = DISPID_UNKNOWN;
    if (!Check(object->GetIDsOfNames({name}, &id), QStringLiteral("Finding ") + name, error))
        return false;
    return Check(object->Invoke(id, DISPATCH_PROPERTYPUT, {Variant(value)}, nullptr, nullptr),
                 QStringLiteral("Setting ") + name, error);
}

} // namespace

ComponentHost::ComponentHost(QString libraryPath) : libraryPath_(std::move(libraryPath)) {}

bool ComponentHost::load(QString* error) {
    // The library stays loaded until the process ends: Qt keeps its classes and resources
    // registered, so unloading it early is never safe here.
    void* handle = dlopen(QFile::encodeName(libraryPath_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = QStringLiteral("Cannot load %1: %2")
                     .arg(libraryPath_, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    registerServer_ = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, kDllRegisterServer));
    unregisterServer_ =
        reinterpret_cast<DllUnregisterServerFn>(dlsym(handle, kDllUnregisterServer));
    getClassObject_ = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, kDllGetClassObject));
    canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, kDllCanUnloadNow));
    // All four entry points are required, even for callers that use only some of them.
    if (!registerServer_ || !unregisterServer_ || !getClassObject_ || !canUnloadNow_) {
        *error = QStringLiteral("%1 lacks the library entry points.").arg(libraryPath_);
        return false;
    }
    return true;
}

// The component, made through its class factory as a browser makes it; the factory is released
// before the object is used, so the object alone keeps the library busy.
bool ComponentHost::createObject(ComPtr<IDispatch>& object, QString* error) const {
    ComPtr<IClassFactory> factory;
    if (!Check(getClassObject_(&CLSID_IEExtension, &IID_IClassFactory, factory.put()),
               QStringLiteral("Getting the class factory of %1").arg(kProgId), error))
        return false;
    return Check(factory->CreateInstance(nullptr, IID_IDispatch, object.put()),
                 QStringLiteral("Creating %1").arg(kProgId), error);
}

bool ComponentHost::showInfo(const AddLinkRequest& request, QString* error) const {
    ComPtr<IDispatch> object;
    if (!createObject(object, error))
        return false;

    // The chain short-circuits, so the first property that fails stops the rest and supplies the
    // error.
    if (!SetProperty(object.get(), QStringLiteral("PageTITLE"), request.pageTitle, error) ||
        !SetProperty(object.get(), QStringLiteral("PageURL"), request.pageUrl, error) ||
        !SetProperty(object.get(), QStringLiteral("SelText"), request.selText, error) ||
        !SetProperty(object.get(), QStringLiteral("URL"), request.url, error) ||
        !SetProperty(object.get(), QStringLiteral("LinkType"), request.linkType, error))
        return false;

    DispId showInfo = DISPID_UNKNOWN;
    if (!Check(object->GetIDsOfNames({QStringLiteral("ShowInfo")}, &showInfo),
               QStringLiteral("Finding ShowInfo"), error))
        return false;
    ExcepInfo excep;
    Variant result;
    // ShowInfo is called with no arguments and its result is not examined; only the HResult and
    // the exception info decide success.
    const HResult hr = object->Invoke(showInfo, DISPATCH_METHOD, {}, &result, &excep);
    // DISP_E_EXCEPTION means the component filled excep with its own failure; its description is
    // preferred, and its scode is the fallback.
    if (hr == DISP_E_EXCEPTION) {
        *error = excep.description.isEmpty()
                     ? QStringLiteral("ShowInfo failed (%1).").arg(Hex(excep.scode))
                     : excep.description;
        return false;
    }
    return Check(hr, QStringLiteral("ShowInfo"), error);
}

bool ComponentHost::selfCheck(QString* error) const {
    {
        ComPtr<IDispatch> object;
        if (!createObject(object, error))
            return false;
        // The probe includes non-ASCII code points so that the round trip exercises string
        // conversion beyond ASCII.
        const QString probe = QStringLiteral("self-check \u00e9\u65e5");
        if (!SetProperty(object.get(), QStringLiteral("PageTITLE"), probe, error))
            return false;
        DispId id = DISPID_UNKNOWN;
        Variant value;
        if (!Check(object->GetIDsOfNames({QStringLiteral("PageTITLE")}, &id),
                   QStringLiteral("Finding PageTITLE"), error) ||
            !Check(object->Invoke(id, DISPATCH_PROPERTYGET, {}, &value, nullptr),
                   QStringLiteral("Reading PageTITLE"), error))
            return false;
        if (value.text() != probe) {
            *error = QStringLiteral("PageTITLE gave back another value.");
            return false;
        }
    }
    // Only S_OK passes; any other answer, including other success codes, counts as still busy.
    if (canUnloadNow_() != S_OK) {
        *error = QStringLiteral("The library still holds objects after all were released.");
        return false;
    }
    return true;
}

} // namespace orvik
