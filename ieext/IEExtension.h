/*
 * Declares the automation object that holds five property values and shows the add-link dialog.
 * Each typed put_, putref_ and get_ accessor forwards to one of three private helpers with a
 * Property index, so all five properties share the one storage array values_. The constructor and
 * destructor are private, so an object comes only from create and is deleted only from inside the
 * class, through Release once refs_ drops to zero. ShowInfo is declared next to a private showInfo
 * and fieldsAsText, which take an ExcepInfo and an AddLinkFields for the dialog call.
 */
#pragma once

#include "ieext/AddLinkFields.h"
#include "ieext/IEExtensionInterface.h"

#include <QString>

#include <array>
#include <atomic>

namespace orvik {

// The library's one public class. It keeps the five values the caller sets and, on ShowInfo,
// hands them as text to the add-link dialog.
class IEExtension final : public IEExtensionInterface {
public:
    // Creates an object and answers the interface iid of it (the object goes again if iid is
    // not one of its interfaces).
    static HResult create(const Guid& iid, void** object);

    HResult QueryInterface(const Guid& iid, void** object) override;
    quint32 AddRef() override;
    quint32 Release() override;

    HResult GetIDsOfNames(const QStringList& names, DispId* ids) override;
    HResult Invoke(DispId member, quint16 flags, const QList<Variant>& args, Variant* result,
                   ExcepInfo* excep) override;

    HResult put_LinkType(const Variant& value) override { return put(LinkType, value); }
    HResult putref_LinkType(const Variant& value) override { return putref(LinkType, value); }
    HResult get_LinkType(Variant* value) override { return get(LinkType, value); }
    HResult put_SelText(const Variant& value) override { return put(SelText, value); }
    HResult putref_SelText(const Variant& value) override { return putref(SelText, value); }
    HResult get_SelText(Variant* value) override { return get(SelText, value); }
    HResult put_PageURL(const Variant& value) override { return put(PageURL, value); }
    HResult putref_PageURL(const Variant& value) override { return putref(PageURL, value); }
    HResult get_PageURL(Variant* value) override { return get(PageURL, value); }
    HResult put_URL(const Variant& value) override { return put(URL, value); }
    HResult putref_URL(const Variant& value) override { return putref(URL, value); }
    HResult get_URL(Variant* value) override { return get(URL, value); }
    HResult put_PageTITLE(const Variant& value) override { return put(PageTITLE, value); }
    HResult putref_PageTITLE(const Variant& value) override { return putref(PageTITLE, value); }
    HResult get_PageTITLE(Variant* value) override { return get(PageTITLE, value); }
    HResult ShowInfo(Variant* result) override;

private:
    // The enumerators double as indexes into values_; PropertyCount is last and equals 5, so it
    // sizes the array and must stay last when a property is added.
    enum Property { PageTITLE, URL, PageURL, SelText, LinkType, PropertyCount };

    IEExtension();
    ~IEExtension();

    HResult put(Property p, const Variant& value);
    HResult putref(Property p, const Variant& value);
    HResult get(Property p, Variant* value) const;
    HResult showInfo(Variant* result, ExcepInfo* excep);
    HResult fieldsAsText(AddLinkFields* fields, QString* error) const;

    // Starts at 1 for the reference held by whoever constructed the object, so a fresh object is
    // alive before any AddRef.
    std::atomic<quint32> refs_{1};
    std::array<Variant, PropertyCount> values_;
};

} // namespace orvik
