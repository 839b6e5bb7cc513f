/*
 * Declares the IEExtension class factory. A private constructor and destructor mean instances come
 * only from create and end only through Release, and refs_ starts at 1 for the creator's
 * reference.
 */
#pragma once

#include "ieext/ClassFactory.h"

#include <atomic>

namespace orvik {

// The class factory of IEExtension, handed out by DllGetClassObject.
class IEExtensionFactory final : public IClassFactory {
public:
    static HResult create(const Guid& iid, void** object);

    HResult QueryInterface(const Guid& iid, void** object) override;
    quint32 AddRef() override;
    quint32 Release() override;

    HResult CreateInstance(IUnknown* outer, const Guid& iid, void** object) override;
    HResult LockServer(bool lock) override;

private:
    IEExtensionFactory();
    ~IEExtensionFactory();

    std::atomic<quint32> refs_{1};
};

} // namespace orvik
