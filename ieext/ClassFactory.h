#pragma once

#include "ieext/Unknown.h"

namespace orvik {

// Makes the objects of one class. DllGetClassObject hands it out by class identifier.
class IClassFactory : public IUnknown {
public:
    // outer must be null: the classes of this library cannot be aggregated.
    virtual HResult CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    // Keeps the library loaded while true calls outnumber false ones.
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr Guid IID_IClassFactory =
    MakeGuid(0x00000001, 0x0000, 0x0000, 0xC000, 0x000000000046);

} // namespace orvik
