/*
 * Implements the class factory that makes IEExtension objects. create builds a factory holding one
 * reference, asks it for the requested interface and then drops that reference, so the factory
 * lives on only when QueryInterface added one for the caller. Each factory counts as a live object
 * in ModuleLock for as long as it exists. LockServer moves the separate lock count that also keeps
 * the library loaded.
 */
#include "ieext/IEExtensionFactory.h"

#include "ieext/IEExtension.h"
#include "ieext/ModuleLock.h"

#include <new>

namespace orvik {

// A factory counts as a live object: its code lives in the library, which therefore must not go
// while a caller still holds one.
IEExtensionFactory::IEExtensionFactory() {
    ModuleLock::objectCreated();
}
IEExtensionFactory::~IEExtensionFactory() {
    ModuleLock::objectDestroyed();
}

HResult IEExtensionFactory::create(const Guid& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    auto* created = new (std::nothrow) IEExtensionFactory;
    if (!created)
        return E_OUTOFMEMORY;
    const HResult hr = created->QueryInterface(iid, object);
    // Balances the starting count of 1: on success the caller holds the only reference, and on
    // E_NOINTERFACE the count reaches 0 and the factory is deleted here.
    created->Release();
    return hr;
}

HResult IEExtensionFactory::QueryInterface(const Guid& iid, void** object) {
    if (!object)
        return E_POINTER;
    // Only IUnknown and IClassFactory are answered, and both get the same pointer.
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

quint32 IEExtensionFactory::AddRef() {
    return ++refs_;
}

quint32 IEExtensionFactory::Release() {
    const quint32 left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HResult IEExtensionFactory::CreateInstance(IUnknown* outer, const Guid& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // An outer object is refused, so every instance stands alone.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return IEExtension::create(iid, object);
}

HResult IEExtensionFactory::LockServer(bool lock) {
    if (lock)
        ModuleLock::lock();
    else
        ModuleLock::unlock();
    return S_OK;
}

} // namespace orvik
