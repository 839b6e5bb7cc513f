/*
 * Implements the value type's construction, copying, release, text conversion and equality. Only
 * the Object case owns anything. Every path that stores a non-null object_ either adds a reference
 * (fromObject and copy) or takes one over (moves), and clear gives it back, so each Variant holds
 * one reference to the object it names. Copy assignment builds a temporary and then moves it in,
 * so there is a single release path.
 */
#include "ieext/Variant.h"

#include <utility>

namespace orvik {

// A Boolean is stored in int_ as 1 or 0, which lets operator== compare it like an integer.
Variant::Variant(bool value) : type_(Type::Boolean), int_(value ? 1 : 0) {}
Variant::Variant(qint32 value) : type_(Type::Int32), int_(value) {}
Variant::Variant(double value) : type_(Type::Double), double_(value) {}
Variant::Variant(const QString& text) : type_(Type::Text), text_(text) {}

Variant Variant::fromObject(IUnknown* object) {
    Variant v;
    v.type_ = Type::Object;
    v.object_ = object;
    if (object)
        object->AddRef();
    return v;
}

Variant Variant::null() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}

Variant::Variant(const Variant& other)
    : type_(other.type_), int_(other.int_), double_(other.double_), text_(other.text_),
      object_(other.object_) {
    if (object_)
        object_->AddRef();
}

// The source is left Empty with no object, so its destructor releases nothing; the reference
// simply changes owner.
Variant::Variant(Variant&& other) noexcept
    : type_(std::exchange(other.type_, Type::Empty)), int_(other.int_), double_(other.double_),
      text_(std::move(other.text_)), object_(std::exchange(other.object_, nullptr)) {}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // The copy takes its reference before clear releases the old one, so assigning a value
        // that holds the same object never lets its count reach zero in between.
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        clear();
        type_ = std::exchange(other.type_, Type::Empty);
        // The source's int_ and double_ are not reset, which does no harm because its type is now
        // Empty.
        int_ = other.int_;
        double_ = other.double_;
        text_ = std::move(other.text_);
        object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
}

Variant::~Variant() {
    clear();
}

void Variant::clear() {
    // Released last: the object's destructor may in turn touch values that refer to this one.
    IUnknown* object = std::exchange(object_, nullptr);
    type_ = Type::Empty;
    text_.clear();
    if (object)
        object->Release();
}

bool Variant::toText(QString* out) const {
    switch (type_) {
    case Type::Empty:
    case Type::Null:
        *out = QString();
        return true;
    case Type::Boolean:
        *out = int_ ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    case Type::Int32:
        *out = QString::number(int_);
        return true;
    case Type::Double:
        *out = QString::number(double_, 'g', 15).toUpper();
        return true;
    case Type::Text:
        *out = text_;
        return true;
    case Type::Object:
        return false;
    }
    return false;
}

bool operator==(const Variant& a, const Variant& b) {
    // Different types are never equal, so Int32 1 and Boolean true differ even though both hold 1
    // in int_.
    if (a.type_ != b.type_)
        return false;
    switch (a.type_) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return true;
    case Variant::Type::Boolean:
    case Variant::Type::Int32:
        return a.int_ == b.int_;
    case Variant::Type::Double:
        return a.double_ == b.double_;
    case Variant::Type::Text:
        return a.text_ == b.text_;
    case Variant::Type::Object:
        return a.object_ == b.object_;
    }
    // This is reached only for a Type value outside the enumerators.
    return false;
}

} // namespace orvik
