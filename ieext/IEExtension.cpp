/*
 * Implements the automation object that a script drives by name: five properties stored as
 * Variants in values_, indexed by Property, and ShowInfo, which turns them into AddLinkFields and
 * opens the add-link dialog. An object value is read through its default member only when ShowInfo
 * needs text. The object deletes itself when its count reaches zero, and it tells ModuleLock of
 * each construction and destruction.
 */
#include "ieext/IEExtension.h"

#include "ieext/ComPtr.h"
#include "ieext/Identifiers.h"
#include "ieext/ModuleLock.h"
#include "ieext/ShowAddLinkDialog.h"

namespace orvik {

namespace {

struct Member {
    const char* name;
    DispId id;
};

constexpr Member kMembers[] = {
    {"PageTITLE", kDispIdPageTITLE}, {"URL", kDispIdURL},           {"PageURL", kDispIdPageURL},
    {"SelText", kDispIdSelText},     {"LinkType", kDispIdLinkType}, {"ShowInfo", kDispIdShowInfo},
};

// A value as the dialog shows it. An object stands for its default value, as automation
// callers expect; one without a plain default value cannot be shown.
HResult ValueAsText(const Variant& value, QString* text) {
    // Plain values convert directly. A value that neither converts nor holds an object shows as
    // empty text.
    if (value.toText(text))
        return S_OK;
    if (!value.object()) {
        *text = QString();
        return S_OK;
    }
    ComPtr<IDispatch> dispatch;
    if (Failed(value.object()->QueryInterface(IID_IDispatch, dispatch.put())))
        return DISP_E_TYPEMISMATCH;
    Variant inner;
    // The default value is read once; if it does not convert to text in turn, the value cannot be
    // shown.
    if (Failed(dispatch->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &inner, nullptr)))
        return DISP_E_TYPEMISMATCH;
    return inner.toText(text) ? S_OK : DISP_E_TYPEMISMATCH;
}

} // namespace

IEExtension::IEExtension() {
    ModuleLock::objectCreated();
}
IEExtension::~IEExtension() {
    ModuleLock::objectDestroyed();
}

HResult IEExtension::create(const Guid& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // nothrow turns an allocation failure into E_OUTOFMEMORY instead of an exception thrown out
    // through the caller.
    auto* created = new (std::nothrow) IEExtension;
    if (!created)
        return E_OUTOFMEMORY;
    const HResult hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
}

HResult IEExtension::QueryInterface(const Guid& iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IEExtensionInterface) {
        // One object, one table: the three interfaces share the address.
        *object = static_cast<IEExtensionInterface*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

quint32 IEExtension::AddRef() {
    return ++refs_;
}

quint32 IEExtension::Release() {
    const quint32 left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

HResult IEExtension::GetIDsOfNames(const QStringList& names, DispId* ids) {
    if (!ids)
        return E_POINTER;
    HResult hr = S_OK;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Each name is looked up separately, so known names still get their identifiers when
        // others fail: {"url", "Foo"} gives {kDispIdURL, DISPID_UNKNOWN} and DISP_E_UNKNOWNNAME.
        // ids must have room for names.size() entries.
        ids[i] = DISPID_UNKNOWN;
        for (const Member& m : kMembers)
            if (names[i].compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
                ids[i] = m.id;
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HResult IEExtension::Invoke(DispId member, quint16 flags, const QList<Variant>& args,
                            Variant* result, ExcepInfo* excep) {
    if (member == kDispIdShowInfo) {
        // ShowInfo answers a call made as a method or as a property read, and takes no arguments.
        if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
        if (!args.isEmpty())
            return DISP_E_BADPARAMCOUNT;
        return showInfo(result, excep);
    }

    Property p = PropertyCount;
    switch (member) {
    case kDispIdPageTITLE:
        p = PageTITLE;
        break;
    case kDispIdURL:
        p = URL;
        break;
    case kDispIdPageURL:
        p = PageURL;
        break;
    case kDispIdSelText:
        p = SelText;
        break;
    case kDispIdLinkType:
        p = LinkType;
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // PUTREF is tested first, then PUT, then GET, so the first set flag wins. A property called
    // with DISPATCH_METHOD alone (flags 1) gets DISP_E_MEMBERNOTFOUND, while flags 3 reads it.
    if (flags & DISPATCH_PROPERTYPUTREF)
        return args.size() == 1 ? putref(p, args[0]) : DISP_E_BADPARAMCOUNT;
    if (flags & DISPATCH_PROPERTYPUT)
        return args.size() == 1 ? put(p, args[0]) : DISP_E_BADPARAMCOUNT;
    if (flags & DISPATCH_PROPERTYGET) {
        if (!args.isEmpty())
            return DISP_E_BADPARAMCOUNT;
        // A read with nowhere to put the value succeeds without doing anything.
        if (!result)
            return S_OK;
        return get(p, result);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HResult IEExtension::put(Property p, const Variant& value) {
    // put stores any value, objects included; only putref demands an object.
    values_[p] = value;
    return S_OK;
}

HResult IEExtension::putref(Property p, const Variant& value) {
    if (!value.isObject())
        return DISP_E_TYPEMISMATCH;
    values_[p] = value;
    return S_OK;
}

HResult IEExtension::get(Property p, Variant* value) const {
    if (!value)
        return E_POINTER;
    *value = values_[p];
    return S_OK;
}

HResult IEExtension::ShowInfo(Variant* result) {
    return showInfo(result, nullptr);
}

HResult IEExtension::fieldsAsText(AddLinkFields* fields, QString* error) const {
    const struct {
        Property property;
        QString AddLinkFields::*field;
        const char* name;
    } map[] = {
        {PageTITLE, &AddLinkFields::pageTitle, "PageTITLE"},
        {PageURL, &AddLinkFields::pageUrl, "PageURL"},
        {URL, &AddLinkFields::url, "URL"},
        {SelText, &AddLinkFields::selText, "SelText"},
        {LinkType, &AddLinkFields::linkType, "LinkType"},
    };
    for (const auto& m : map) {
        // Fields are filled in map order, and the first failure stops the loop with the later
        // fields left unset.
        const HResult hr = ValueAsText(values_[m.property], &(fields->*m.field));
        if (Failed(hr)) {
            *error = QStringLiteral("Type mismatch: %1 holds an object without a text value.")
                         .arg(QLatin1String(m.name));
            return hr;
        }
    }
    return S_OK;
}

HResult IEExtension::showInfo(Variant* result, ExcepInfo* excep) {
    // The result is cleared first, so a failure never leaves the caller an old value.
    if (result)
        *result = Variant();
    // The dialog may outlive the caller's last reference only if this object stays alive.
    AddRef();
    AddLinkFields fields;
    QString error;
    HResult hr = fieldsAsText(&fields, &error);
    if (Succeeded(hr))
        hr = ShowAddLinkDialog(fields, &error);
    Release();
    // With excep, the failure is reported as DISP_E_EXCEPTION carrying the real code and the
    // message. Without it, as when called through ShowInfo, the raw code is returned and the
    // message is lost.
    if (Failed(hr) && excep) {
        excep->scode = hr;
        excep->source = kProgId;
        excep->description = error;
        return DISP_E_EXCEPTION;
    }
    return hr;
}

} // namespace orvik
