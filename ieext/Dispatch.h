#pragma once

#include "ieext/Unknown.h"
#include "ieext/Variant.h"

#include <QList>
#include <QStringList>

namespace orvik {

using DispId = qint32;

// What a dispatch call asks of a member; a property read may arrive as method and read at once.
enum DispatchFlags : quint16 {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8,
};

inline constexpr DispId DISPID_UNKNOWN = -1;
inline constexpr DispId DISPID_VALUE = 0;

// Filled by Invoke when it answers DISP_E_EXCEPTION: the failure and its description.
struct ExcepInfo {
    HResult scode = S_OK;
    QString source;
    QString description;
};

// Late-bound access: members are found by name, then called by their dispatch identifier.
class IDispatch : public IUnknown {
public:
    // One identifier per name, names compared without regard to case. Unknown names get
    // DISPID_UNKNOWN and the call answers DISP_E_UNKNOWNNAME.
    virtual HResult GetIDsOfNames(const QStringList& names, DispId* ids) = 0;
    // args in the order of the member's parameters; result and excep may be null.
    virtual HResult Invoke(DispId member, quint16 flags, const QList<Variant>& args,
                           Variant* result, ExcepInfo* excep) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr Guid IID_IDispatch = MakeGuid(0x00020400, 0x0000, 0x0000, 0xC000, 0x000000000046);

} // namespace orvik
