#pragma once

#include "ieext/Dispatch.h"

namespace orvik {

// The class's default interface, dual: every member is reachable through this table and
// through IDispatch by its dispatch identifier. (Its registered name is "_IEExtension"; a C++
// name may not start with an underscore and a capital.)
class IEExtensionInterface : public IDispatch {
public:
    virtual HResult put_LinkType(const Variant& value) = 0;
    virtual HResult putref_LinkType(const Variant& value) = 0;
    virtual HResult get_LinkType(Variant* value) = 0;
    virtual HResult put_SelText(const Variant& value) = 0;
    virtual HResult putref_SelText(const Variant& value) = 0;
    virtual HResult get_SelText(Variant* value) = 0;
    virtual HResult put_PageURL(const Variant& value) = 0;
    virtual HResult putref_PageURL(const Variant& value) = 0;
    virtual HResult get_PageURL(Variant* value) = 0;
    virtual HResult put_URL(const Variant& value) = 0;
    virtual HResult putref_URL(const Variant& value) = 0;
    virtual HResult get_URL(Variant* value) = 0;
    virtual HResult put_PageTITLE(const Variant& value) = 0;
    virtual HResult putref_PageTITLE(const Variant& value) = 0;
    virtual HResult get_PageTITLE(Variant* value) = 0;
    // Shows the add-link dialog with the current values; returns when it closes. result is set
    // to empty.
    virtual HResult ShowInfo(Variant* result) = 0;

protected:
    ~IEExtensionInterface() = default;
};

} // namespace orvik
