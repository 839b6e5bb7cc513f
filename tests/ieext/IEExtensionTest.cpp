/*
 * Loads libOrvik and exercises it only through its exported entry points. It checks the export
 * list with nm, the class factory's refusals, COM identity, unloading while objects or locks
 * remain, and the dispatch names, properties and refusals of the created object.
 */
#include "tests/common/TestApplication.h"
#include "tests/ieext/OrvikLibrary.h"

#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

class Component : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        // dlerror gives the loader's reason when the library or one of its entry points did not
        // resolve.
        ASSERT_TRUE(Library().complete()) << dlerror();
    }
    OrvikLibrary& lib = Library();
};

// An object whose default value is a text, as automation objects offer one.
class TextObject final : public IDispatch {
public:
    HResult QueryInterface(const Guid& iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    quint32 AddRef() override { return ++refs; }
    quint32 Release() override { return --refs; }
    HResult GetIDsOfNames(const QStringList&, DispId*) override { return DISP_E_UNKNOWNNAME; }
    HResult Invoke(DispId member, quint16 flags, const QList<Variant>&, Variant* result,
                   ExcepInfo*) override {
        // Only a property get of the default value answers.
        if (member != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        *result = Variant(QStringLiteral("from object"));
        return S_OK;
    }
    quint32 refs = 1;
    virtual ~TextObject() = default;
};

} // namespace

TEST_F(Component, TheLibraryExportsItsFourEntryPointsAndNothingElse) {
    QProcess nm;
    // Lists the dynamic symbols the library defines. Each line is address, type and name, and
    // anything from '@' on, a symbol version, is dropped.
    nm.start(QStringLiteral("nm"), {"-D", "--defined-only", OrvikLibrary::path()});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QSet<QString> names;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() == 3)
            names.insert(QString::fromLatin1(parts[2]).section('@', 0, 0));
    }
    EXPECT_EQ(names, QSet<QString>({"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject",
                                    "DllCanUnloadNow"}));
}

TEST_F(Component, TheClassFactoryIsHandedOutOnlyForTheClass) {
    ComPtr<IClassFactory> factory;
    // A wrong class is refused and leaves the pointer empty. A null out pointer gives E_POINTER,
    // and a factory asked for another interface gives E_NOINTERFACE.
    EXPECT_EQ(lib.getClassObject(&IID_IDispatch, &IID_IClassFactory, factory.put()),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(factory);
    EXPECT_EQ(lib.getClassObject(&CLSID_IEExtension, &IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(lib.getClassObject(&CLSID_IEExtension, &IID_IDispatch, factory.put()), E_NOINTERFACE);
    ASSERT_EQ(lib.getClassObject(&CLSID_IEExtension, &IID_IClassFactory, factory.put()), S_OK);

    ComPtr<IUnknown> object;
    TextObject outer;
    // A non-null outer object asks for aggregation, which is refused.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IUnknown, object.put()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, object.put()), E_NOINTERFACE);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.put()), S_OK);

    // Every interface of one object is the same object.
    ComPtr<IDispatch> dispatch;
    ComPtr<IEExtensionInterface> dual;
    ASSERT_EQ(object.queryInterface(IID_IDispatch, &dispatch), S_OK);
    ASSERT_EQ(object.queryInterface(IID_IEExtensionInterface, &dual), S_OK);
    ComPtr<IUnknown> again;
    ASSERT_EQ(dual.queryInterface(IID_IUnknown, &again), S_OK);
    // Querying IUnknown from any interface must return the same pointer as the object's own
    // IUnknown.
    EXPECT_EQ(again.get(), object.get());
}

TEST_F(Component, TheLibraryMayUnloadOnlyWhenNoObjectOrLockIsLeft) {
    ASSERT_EQ(lib.canUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(lib.getClassObject(&CLSID_IEExtension, &IID_IClassFactory, factory.put()), S_OK);
    EXPECT_EQ(lib.canUnloadNow(), S_FALSE);
    ComPtr<IEExtensionInterface> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IEExtensionInterface, object.put()), S_OK);
    // The lock keeps the library loaded after both the factory and the object are released. It is
    // undone through a newly obtained factory.
    factory->LockServer(true);
    factory.reset();
    EXPECT_EQ(lib.canUnloadNow(), S_FALSE);
    object.reset();
    EXPECT_EQ(lib.canUnloadNow(), S_FALSE); // still locked
    ASSERT_EQ(lib.getClassObject(&CLSID_IEExtension, &IID_IClassFactory, factory.put()), S_OK);
    factory->LockServer(false);
    factory->LockServer(false); // one too many must not hide a later lock
    factory.reset();
    EXPECT_EQ(lib.canUnloadNow(), S_OK);
}

TEST_F(Component, NamesGiveTheFixedDispatchIdentifiersWithoutRegardToCase) {
    auto object = lib.create();
    ASSERT_TRUE(object);
    const struct {
        const char* name;
        DispId id;
    } cases[] = {{"PageTITLE", 0x68030000}, {"URL", 0x68030001},      {"PageURL", 0x68030002},
                 {"SelText", 0x68030003},   {"LinkType", 0x68030004}, {"ShowInfo", 0x60030005},
                 {"pagetitle", 0x68030000}, {"SHOWINFO", 0x60030005}};
    for (const auto& c : cases) {
        DispId id = 0;
        EXPECT_EQ(object->GetIDsOfNames({QLatin1String(c.name)}, &id), S_OK) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
    DispId ids[3] = {};
    // With one unknown name in a batch, the call fails, that slot gets DISPID_UNKNOWN, and the
    // known names are still filled in.
    EXPECT_EQ(object->GetIDsOfNames({"URL", "Nonsense", "SelText"}, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 0x68030001);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(ids[2], 0x68030003);
}

TEST_F(Component, PropertiesStartEmptyAndKeepCopiesOfWhatIsPut) {
    auto object = lib.create();
    for (DispId id : {0x68030000, 0x68030001, 0x68030002, 0x68030003, 0x68030004}) {
        // v starts non-empty, so an empty result proves that Invoke wrote it.
        Variant v(QStringLiteral("not read"));
        ASSERT_EQ(object->Invoke(id, DISPATCH_PROPERTYGET, {}, &v, nullptr), S_OK);
        EXPECT_TRUE(v.isEmpty()) << id;
    }
    // A text, a 32-bit integer, a double, a boolean, null and empty are each put and read back
    // through LinkType.
    const Variant values[] = {Variant(QStringLiteral("text")),
                              Variant(qint32(7)),
                              Variant(2.5),
                              Variant(true),
                              Variant::null(),
                              Variant()};
    for (const Variant& value : values) {
        ASSERT_EQ(object->Invoke(0x68030004, DISPATCH_PROPERTYPUT, {value}, nullptr, nullptr),
                  S_OK);
        Variant back;
        ASSERT_EQ(object->get_LinkType(&back), S_OK);
        EXPECT_TRUE(back == value);
    }
    // Through the table and through dispatch alike.
    ASSERT_EQ(object->put_PageTITLE(Variant(QStringLiteral("by table"))), S_OK);
    Variant title;
    // Method and property-get flags may come together; the property get is answered.
    ASSERT_EQ(
        object->Invoke(0x68030000, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &title, nullptr),
        S_OK);
    EXPECT_EQ(title.text(), QStringLiteral("by table"));
}

TEST_F(Component, PutrefKeepsTheReferenceAndGetGivesTheSameObjectBack) {
    auto object = lib.create();
    TextObject target;
    ASSERT_EQ(object->Invoke(0x68030003, DISPATCH_PROPERTYPUTREF, {Variant::fromObject(&target)},
                             nullptr, nullptr),
              S_OK);
    // Putref takes a reference to the object, so its count goes from 1 to 2.
    EXPECT_EQ(target.refs, 2u);
    Variant back;
    ASSERT_EQ(object->get_SelText(&back), S_OK);
    EXPECT_EQ(back.object(), &target);
    back = Variant();
    EXPECT_EQ(object->putref_SelText(Variant(QStringLiteral("not an object"))),
              DISP_E_TYPEMISMATCH);
    // An empty object reference clears the property and gives its reference back, so the count
    // returns to 1.
    EXPECT_EQ(object->putref_SelText(Variant::fromObject(nullptr)), S_OK); // "nothing"
    EXPECT_EQ(target.refs, 1u);
}

TEST_F(Component, DispatchRefusesWrongMembersFlagsAndArgumentCounts) {
    auto object = lib.create();
    Variant v;
    // 0x68030005 is no property, since index 5 is the ShowInfo method under 0x6003. A property
    // cannot be called as a method, and a method cannot be put.
    EXPECT_EQ(object->Invoke(0x68030005, DISPATCH_PROPERTYGET, {}, &v, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->Invoke(0x68030000, DISPATCH_METHOD, {}, &v, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->Invoke(0x60030005, DISPATCH_PROPERTYPUT, {Variant(1)}, &v, nullptr),
              DISP_E_MEMBERNOTFOUND);
    // A put needs exactly one argument, a get takes none, and ShowInfo takes none.
    EXPECT_EQ(object->Invoke(0x68030000, DISPATCH_PROPERTYPUT, {}, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(object->Invoke(0x68030000, DISPATCH_PROPERTYPUT, {Variant(1), Variant(2)}, nullptr,
                             nullptr),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(object->Invoke(0x68030000, DISPATCH_PROPERTYGET, {Variant(1)}, &v, nullptr),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(object->Invoke(0x60030005, DISPATCH_METHOD, {Variant(1)}, &v, nullptr),
              DISP_E_BADPARAMCOUNT);
}
