#pragma once
// A value whose type is chosen at run time: nothing at all (nil), a 64-bit integer, a 32-bit float, a boolean, a
// string, a list of such values, or a set of such values kept by name. It is the in-memory form of every JSON
// file the game loads or saves.
//
// Callers read a value as the type they want, and the single values turn into one another by fixed rules unless
// the caller turns that off. Asking for the wrong type, for a member that is not there or for an index past the
// end goes to TriggerError; if that returns, the call still gives back a usable value, never a dangling reference.

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace MapleGrove::Core
{
class DynamicStructure
{
public:
    // The numbers show in messages as "type(%d)".
    enum ValueType
    {
        NilType = 0,
        IntegerType = 1,
        FloatType = 2,
        BooleanType = 3,
        StringType = 4,
        ArrayType = 5,
        StructureType = 6,
    };

    using Array = std::vector<DynamicStructure>;
    // Members are always kept, and visited, in ascending name order (byte order).
    using Structure = std::map<std::string, DynamicStructure>;

    static constexpr bool kImplicitConversions = true;
    static constexpr bool kImplicitTypeChange = true;
    static constexpr float kFloatElipson = 0.00001f;
    static const DynamicStructure kNullValue;
    static constexpr const char* kNullAsString = "";
    static constexpr const char* kTrueAsString = "true";
    static constexpr const char* kFalseAsString = "false";

    constexpr DynamicStructure() : mValueType(NilType), mValue{0} {}
    DynamicStructure(const int& value);
    DynamicStructure(const long long& value);
    DynamicStructure(const float& value);
    // Stored as a float, so that literals such as 3.14159 can stand in initializer lists.
    DynamicStructure(const double& value);
    DynamicStructure(const bool& value);
    DynamicStructure(const std::string& value);
    DynamicStructure(const char* value);
    // A structure built by adding every pair in order; an empty list leaves the value nil.
    DynamicStructure(std::initializer_list<std::pair<const std::string, const DynamicStructure>> members);

    DynamicStructure(const DynamicStructure& other);
    DynamicStructure(DynamicStructure&& other) noexcept;
    // Safe even when other is this value or lies inside it.
    DynamicStructure& operator=(const DynamicStructure& other);
    DynamicStructure& operator=(DynamicStructure&& other) noexcept;
    ~DynamicStructure();

    void SetToNil();

    ValueType GetValueType() const { return mValueType; }
    bool IsNil() const { return mValueType == NilType; }
    bool IsInteger() const { return mValueType == IntegerType; }
    bool IsFloat() const { return mValueType == FloatType; }
    bool IsBoolean() const { return mValueType == BooleanType; }
    bool IsString() const { return mValueType == StringType; }
    bool IsArray() const { return mValueType == ArrayType; }
    bool IsStructure() const { return mValueType == StructureType; }

    // Another stored type converts by the rules; with implicitConversion false that is reported first.
    long long AsInteger(bool implicitConversion = kImplicitConversions) const;
    float AsFloat(bool implicitConversion = kImplicitConversions) const;
    bool AsBoolean(bool implicitConversion = kImplicitConversions) const;
    std::string AsString(bool implicitConversion = kImplicitConversions) const;

    long long ConvertToInteger() const;
    float ConvertToFloat() const;
    bool ConvertToBoolean() const;
    std::string ConvertToString() const;

    // Nil gives the default; another type converts, or gives the default quietly when implicitConversion is false.
    long long AsIntegerWithDefault(const long long& defaultValue, bool implicitConversion = kImplicitConversions) const;
    float AsFloatWithDefault(float defaultValue, bool implicitConversion = kImplicitConversions) const;
    bool AsBooleanWithDefault(bool defaultValue, bool implicitConversion = kImplicitConversions) const;
    std::string AsStringWithDefault(const std::string& defaultValue,
                                    bool implicitConversion = kImplicitConversions) const;

    // The int form reports a value that does not fit an int.
    operator int() const;
    operator long long() const { return AsInteger(kImplicitConversions); }
    operator float() const { return AsFloat(kImplicitConversions); }
    operator bool() const { return AsBoolean(kImplicitConversions); }
    operator std::string() const { return AsString(kImplicitConversions); }

    // With implicitTypeChange false, overwriting a value of another type (nil aside) is reported first.
    void SetValue(const int& value, bool implicitTypeChange = kImplicitTypeChange);
    void SetValue(const long long& value, bool implicitTypeChange = kImplicitTypeChange);
    void SetValue(const float& value, bool implicitTypeChange = kImplicitTypeChange);
    void SetValue(const bool& value, bool implicitTypeChange = kImplicitTypeChange);
    void SetValue(const std::string& value, bool implicitTypeChange = kImplicitTypeChange);

    // Appends a copy; nil becomes an array first. The reference lives until the array changes.
    DynamicStructure& PushValue(const DynamicStructure& value);
    DynamicStructure& GetValue(const size_t& index);
    const DynamicStructure& GetValue(const size_t& index) const;
    DynamicStructure& operator[](const size_t& index) { return GetValue(index); }
    const DynamicStructure& operator[](const size_t& index) const { return GetValue(index); }
    // Any integer index (a literal 0 would otherwise be ambiguous with a member name); negative ones are out of
    // bounds.
    template <typename Index, std::enable_if_t<std::is_integral_v<Index>, int> = 0>
    DynamicStructure& operator[](Index index)
    {
        return GetValue(ToIndex(index));
    }
    template <typename Index, std::enable_if_t<std::is_integral_v<Index>, int> = 0>
    const DynamicStructure& operator[](Index index) const
    {
        return GetValue(ToIndex(index));
    }

    // 0 for anything but an array.
    size_t ArraySize() const;
    size_t size() const { return ArraySize(); }

    // Anything but an array iterates an empty sequence.
    Array::iterator BeginArray() { return AsArray().begin(); }
    Array::iterator EndArray() { return AsArray().end(); }
    Array::const_iterator BeginArray() const { return AsArray().begin(); }
    Array::const_iterator EndArray() const { return AsArray().end(); }
    Array::iterator begin() { return BeginArray(); }
    Array::iterator end() { return EndArray(); }
    Array::const_iterator begin() const { return BeginArray(); }
    Array::const_iterator end() const { return EndArray(); }
    Array& AsArray();
    const Array& AsArray() const;

    // Adds a new member; an existing one is reported and kept unchanged (and returned).
    DynamicStructure& AddMember(const std::string& name, const DynamicStructure& value);
    // Adds or replaces a member.
    DynamicStructure& SetMember(const std::string& name, const DynamicStructure& value);

    // Reading lookups: nil and missing members give kNullValue quietly, so chains of lookups stay quiet.
    const DynamicStructure& GetMember(const std::string& name) const;
    const DynamicStructure& operator[](const std::string& name) const { return GetMember(name); }
    const DynamicStructure& operator[](const char* name) const { return GetMember(name); }
    // Writing lookups never create members: a missing one is reported and a scratch nil stands in for it.
    DynamicStructure& GetMember(const std::string& name);
    DynamicStructure& operator[](const std::string& name) { return GetMember(name); }
    DynamicStructure& operator[](const char* name) { return GetMember(name); }

    // 0 for anything but a structure.
    size_t StructureSize() const;
    Structure::iterator BeginStructure() { return AsStructure().begin(); }
    Structure::iterator EndStructure() { return AsStructure().end(); }
    Structure::const_iterator BeginStructure() const { return AsStructure().begin(); }
    Structure::const_iterator EndStructure() const { return AsStructure().end(); }
    Structure& AsStructure();
    const Structure& AsStructure() const;

    // Scalars only: floats within kFloatElipson are equal, values of different types never are. Arrays and
    // structures cannot be compared: both operators report and give false.
    bool operator==(const DynamicStructure& other) const;
    bool operator!=(const DynamicStructure& other) const;

    void Swap(DynamicStructure& other) noexcept;

private:
    template <typename Index> static size_t ToIndex(Index index)
    {
        if constexpr (std::is_signed_v<Index>)
        {
            if (index < 0)
            {
                return std::numeric_limits<size_t>::max();
            }
        }
        return static_cast<size_t>(index);
    }

    // Strings, arrays and member maps live on the heap, so a value stays a type number and one 64-bit slot.
    union Value
    {
        long long mInteger;
        float mFloat;
        bool mBoolean;
        std::string* mString;
        Array* mArray;
        Structure* mStructure;
    };

    ValueType mValueType;
    Value mValue;
};

// Written as JSON in the current layout (see mg_json.hpp).
std::ostream& operator<<(std::ostream& output, const DynamicStructure& data);
} // namespace MapleGrove::Core

namespace mgImplementation
{
// Handed out by the writing accessors of a value that is not an array or structure; emptied at every hand-out,
// so whatever a caller put there never shows up in a later loop.
extern MapleGrove::Core::DynamicStructure::Array& mgiMutableEmptyArray;
extern MapleGrove::Core::DynamicStructure::Structure& mgiMutableEmptyStructure;

// Range tests behind the readers below: report in order and give the value limited to the range.
unsigned long long RangeTestUnsigned(long long value, const std::string& message, bool minimumIsNegative,
                                     unsigned long long minimum, bool maximumIsNegative, unsigned long long maximum);
long long RangeTestSigned(long long value, const std::string& message, long long minimum, long long maximum);
} // namespace mgImplementation

namespace MapleGrove::Core
{
// Range-tested integer readers for file loaders; the message (a member name, say) starts every report. After a
// report the value is limited to the range, so a bad file cannot drive an index or a count out of bounds.

// Nil, or a non-integer with implicitConversion false, gives the default. Negative values and values outside
// minimum..maximum are reported.
template <typename T>
T AsRangedUnsignedWithDefault(const DynamicStructure& value, const std::string& message, const T& defaultValue,
                              const T& minimum, const T& maximum,
                              bool implicitConversion = DynamicStructure::kImplicitConversions)
{
    static_assert(std::is_integral_v<T>, "an integer target type");
    if (value.IsNil() || (!value.IsInteger() && !implicitConversion))
    {
        return defaultValue;
    }
    bool minimumIsNegative = false;
    bool maximumIsNegative = false;
    if constexpr (std::is_signed_v<T>)
    {
        minimumIsNegative = minimum < 0;
        maximumIsNegative = maximum < 0;
    }
    return static_cast<T>(mgImplementation::RangeTestUnsigned(
        value.AsInteger(implicitConversion), message, minimumIsNegative,
        minimumIsNegative ? 0 : static_cast<unsigned long long>(minimum), maximumIsNegative,
        maximumIsNegative ? 0 : static_cast<unsigned long long>(maximum)));
}

// Nil gives the default; anything else converts. Negative values and values above maximum are reported.
template <typename T>
T AsUnsignedWithDefault(const DynamicStructure& value, const std::string& message, const T& defaultValue,
                        const T& maximum)
{
    static_assert(std::is_integral_v<T>, "an integer target type");
    bool maximumIsNegative = false;
    if constexpr (std::is_signed_v<T>)
    {
        maximumIsNegative = maximum < 0;
    }
    return static_cast<T>(mgImplementation::RangeTestUnsigned(
        value.AsIntegerWithDefault(static_cast<long long>(defaultValue), true), message, false, 0, maximumIsNegative,
        maximumIsNegative ? 0 : static_cast<unsigned long long>(maximum)));
}

// For signed targets (and unsigned ones narrower than 64 bits): values outside minimum..maximum are reported.
template <typename T>
T AsRangedInteger(const DynamicStructure& value, const std::string& message, const T& minimum, const T& maximum)
{
    static_assert(std::is_integral_v<T>, "an integer target type");
    static_assert(static_cast<unsigned long long>(std::numeric_limits<T>::max()) <=
                      static_cast<unsigned long long>(std::numeric_limits<long long>::max()),
                  "the range must fit a 64-bit signed integer");
    return static_cast<T>(mgImplementation::RangeTestSigned(value.AsInteger(DynamicStructure::kImplicitConversions),
                                                            message, static_cast<long long>(minimum),
                                                            static_cast<long long>(maximum)));
}
} // namespace MapleGrove::Core
