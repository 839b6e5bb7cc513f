#pragma once

#include "ieext/Guid.h"
#include "ieext/HResult.h"

namespace orvik {

// The root of every interface the library hands out. Objects live as long as someone holds a
// reference: AddRef and Release count them, and the last Release destroys the object inside the
// library that made it. Callers never delete an object and never cast between interfaces: they
// ask QueryInterface for the interface by its identifier.
class IUnknown {
public:
    virtual HResult QueryInterface(const Guid& iid, void** object) = 0;
    virtual quint32 AddRef() = 0;
    virtual quint32 Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr Guid IID_IUnknown = MakeGuid(0x00000000, 0x0000, 0x0000, 0xC000, 0x000000000046);

} // namespace orvik
