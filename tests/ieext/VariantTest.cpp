/*
 * Checks the Variant value type in four ways. It checks the text each plain value converts to, and
 * that equality tells empty, null and empty text apart and compares type as well as value. It also
 * checks that a Variant holding an object takes and gives back references as it is copied, moved,
 * reassigned and destroyed, and that fromObject(nullptr) still counts as an object. Counted only
 * records those references and never frees itself, so it can live on the stack.
 */
#include "ieext/Variant.h"

#include <gtest/gtest.h>

using orvik::Variant;

namespace {

// An object that only counts its references.
class Counted : public orvik::IUnknown {
public:
    orvik::HResult QueryInterface(const orvik::Guid&, void** object) override {
        *object = nullptr;
        return orvik::E_NOINTERFACE;
    }
    quint32 AddRef() override { return ++refs; }
    quint32 Release() override { return --refs; }
    // Starts at 1 for the test's own reference, so the count returns to 1 once every Variant is
    // gone.
    quint32 refs = 1;
    virtual ~Counted() = default;
};

} // namespace

TEST(Variant, EveryPlainValueHasItsText) {
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant::null(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(qint32(-42)), "-42"},
        {Variant(1.5), "1.5"},
        {Variant(1e20), "1E+20"},
        {Variant(QStringLiteral("Link")), "Link"},
        {Variant(QString()), ""},
    };
    for (const Case& c : cases) {
        QString text = QStringLiteral("unchanged");
        // text starts as "unchanged", so the check proves that empty and null overwrite it with
        // empty text instead of leaving it as it was.
        EXPECT_TRUE(c.value.toText(&text));
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

TEST(Variant, EmptyNullAndEmptyTextAreDifferentValues) {
    EXPECT_FALSE(Variant() == Variant::null());
    EXPECT_FALSE(Variant() == Variant(QString()));
    EXPECT_TRUE(Variant(QStringLiteral("a")) == Variant(QStringLiteral("a")));
    EXPECT_FALSE(Variant(qint32(1)) == Variant(true));
}

TEST(Variant, CopiesShareTheObjectAndReleaseItWhenGone) {
    Counted object;
    {
        Variant a = Variant::fromObject(&object);
        EXPECT_EQ(object.refs, 2u);
        Variant b = a;
        EXPECT_EQ(object.refs, 3u);
        EXPECT_EQ(b.object(), &object);
        EXPECT_TRUE(a == b);
        QString text;
        // An object has no text, so toText reports failure.
        EXPECT_FALSE(b.toText(&text));
        Variant c = std::move(b);
        // Moving hands over the existing reference without adding one, and leaves the moved-from
        // Variant empty.
        EXPECT_EQ(object.refs, 3u);
        EXPECT_TRUE(b.isEmpty());
        a = Variant(QStringLiteral("text now"));
        EXPECT_EQ(object.refs, 2u);
        c = c; // self-assignment keeps the one reference
        EXPECT_EQ(object.refs, 2u);
    }
    EXPECT_EQ(object.refs, 1u);
}

TEST(Variant, TheNothingReferenceIsAnObjectWithoutObject) {
    const Variant nothing = Variant::fromObject(nullptr);
    EXPECT_TRUE(nothing.isObject());
    EXPECT_EQ(nothing.object(), nullptr);
}
