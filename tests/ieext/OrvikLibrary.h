#pragma once

#include "ieext/ClassFactory.h"
#include "ieext/ComPtr.h"
#include "ieext/Dispatch.h"
#include "ieext/EntryPoints.h"
#include "ieext/IEExtensionInterface.h"
#include "ieext/Identifiers.h"

#include <QString>

#include <dlfcn.h>

// The built libOrvik.so, loaded as a caller loads it: only its four entry points are used.
struct OrvikLibrary {
    OrvikLibrary() {
        handle = dlopen(path().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        registerServer =
            reinterpret_cast<orvik::DllRegisterServerFn>(dlsym(handle, orvik::kDllRegisterServer));
        unregisterServer = reinterpret_cast<orvik::DllUnregisterServerFn>(
            dlsym(handle, orvik::kDllUnregisterServer));
        getClassObject =
            reinterpret_cast<orvik::DllGetClassObjectFn>(dlsym(handle, orvik::kDllGetClassObject));
        canUnloadNow =
            reinterpret_cast<orvik::DllCanUnloadNowFn>(dlsym(handle, orvik::kDllCanUnloadNow));
    }
    static QString path() { return QStringLiteral(TESSEL_BIN_DIR "/libOrvik.so"); }
    bool complete() const {
        return registerServer && unregisterServer && getClassObject && canUnloadNow;
    }

    // A new IEExtension through the class factory, by its default interface.
    orvik::ComPtr<orvik::IEExtensionInterface> create() const {
        orvik::ComPtr<orvik::IClassFactory> factory;
        getClassObject(&orvik::CLSID_IEExtension, &orvik::IID_IClassFactory, factory.put());
        orvik::ComPtr<orvik::IEExtensionInterface> object;
        if (factory)
            factory->CreateInstance(nullptr, orvik::IID_IEExtensionInterface, object.put());
        return object;
    }

    void* handle = nullptr;
    orvik::DllRegisterServerFn registerServer = nullptr;
    orvik::DllUnregisterServerFn unregisterServer = nullptr;
    orvik::DllGetClassObjectFn getClassObject = nullptr;
    orvik::DllCanUnloadNowFn canUnloadNow = nullptr;
};

// One library for the whole test binary; it stays loaded, as a host keeps it.
inline OrvikLibrary& Library() {
    static OrvikLibrary library;
    return library;
}
