#pragma once

#include "ieext/Unknown.h"

#include <QString>

namespace orvik {

// Any automation value: empty, null, a Boolean, a whole or a floating-point number, a text, or
// a reference to an object. Copies of an object value share the object (one more reference);
// the reference is released when the value is overwritten or destroyed.
class Variant {
public:
    enum class Type { Empty, Null, Boolean, Int32, Double, Text, Object };

    Variant() = default;
    Variant(bool value);
    Variant(qint32 value);
    Variant(double value);
    Variant(const QString& text);
    Variant(const char* text) : Variant(QString::fromUtf8(text)) {}
    // A reference to object (which may be null, the "nothing" reference); adds a reference.
    static Variant fromObject(IUnknown* object);
    static Variant null();

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    Type type() const { return type_; }
    bool isEmpty() const { return type_ == Type::Empty; }
    bool isObject() const { return type_ == Type::Object; }

    bool boolean() const { return type_ == Type::Boolean && int_ != 0; }
    qint32 int32() const { return type_ == Type::Int32 ? qint32(int_) : 0; }
    double real() const { return type_ == Type::Double ? double_ : 0.0; }
    const QString& text() const { return text_; }
    // The object held, without a new reference; null unless isObject().
    IUnknown* object() const { return object_; }

    // The value as text, for every type but Object: empty and null give "", Booleans "True"
    // and "False", numbers their shortest decimal form. False for an object value.
    bool toText(QString* out) const;

    // Same type and value; objects compare by identity.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    void clear();

    Type type_ = Type::Empty;
    qint64 int_ = 0;
    double double_ = 0.0;
    QString text_;
    IUnknown* object_ = nullptr;
};

} // namespace orvik
