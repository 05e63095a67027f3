/*
 * A variant value that is nil, a long long integer, a float, a boolean, a string, an array of
 * values or a structure of named values, held as a type tag and a union whose string, array and
 * structure pointers the value owns. Copies are deep, moves steal the pointer and leave the source
 * nil, and both assignments build a temporary and swap it in. Readers return the stored value or a
 * converted one. Writers aimed at the wrong kind report and hand back a shared scratch nil or a
 * shared empty container. The range-test helpers report an out-of-bounds value and clamp it.
 */
#include "maple_grove/core/mg_dynamic_structure.hpp"

#include "maple_grove/core/mg_string.hpp"

#include <cmath>

namespace
{
using MapleGrove::Core::DynamicStructure;

// Handed out by the writing operations that cannot go on after their report (a missing member, an index out of
// bounds, a value of the wrong type), so the caller gets a harmless nil instead of a dangling reference. Its
// constructor is constexpr: it is ready before any other static object might need it.
DynamicStructure theScratchValue;

// Reset at every hand-out, so whatever one caller wrote through the reference is gone before the
// next caller gets it.
DynamicStructure& FreshScratchValue()
{
    theScratchValue.SetToNil();
    return theScratchValue;
}

// Cleared at every call for the same reason; writing into it changes no DynamicStructure.
DynamicStructure::Array& MutableEmptyArray()
{
    static DynamicStructure::Array emptyArray;
    emptyArray.clear();
    return emptyArray;
}

DynamicStructure::Structure& MutableEmptyStructure()
{
    static DynamicStructure::Structure emptyStructure;
    emptyStructure.clear();
    return emptyStructure;
}

// The const empties cannot be written through, so they need no clearing.
const DynamicStructure::Array& ConstEmptyArray()
{
    static const DynamicStructure::Array emptyArray;
    return emptyArray;
}

const DynamicStructure::Structure& ConstEmptyStructure()
{
    static const DynamicStructure::Structure emptyStructure;
    return emptyStructure;
}

// Truncates toward zero; NaN gives 0 and values beyond the 64-bit range give its nearest end, where a plain
// cast would be undefined.
long long TruncateToInteger(float value)
{
    // 2^63 is exactly representable as a float, and every float below it fits in long long; -2^63
    // itself is long long's minimum and takes the plain cast.
    constexpr float kTwoToThe63 = 9223372036854775808.0f;
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= kTwoToThe63)
    {
        return std::numeric_limits<long long>::max();
    }
    if (value < -kTwoToThe63)
    {
        return std::numeric_limits<long long>::min();
    }
    // The plain cast truncates toward zero: -3.7f gives -3 and 2.9f gives 2.
    return static_cast<long long>(value);
}
} // namespace

namespace mgImplementation
{
// These names bind to the same function-local statics that AsArray and AsStructure hand out for
// the wrong kind.
MapleGrove::Core::DynamicStructure::Array& mgiMutableEmptyArray = MutableEmptyArray();
MapleGrove::Core::DynamicStructure::Structure& mgiMutableEmptyStructure = MutableEmptyStructure();

// The negative-bound flags are only reported; the clamp below still uses the unsigned bounds as
// given.
unsigned long long RangeTestUnsigned(long long value, const std::string& message, bool minimumIsNegative,
                                     unsigned long long minimum, bool maximumIsNegative, unsigned long long maximum)
{
    mg_error_if(value < 0, "%s (Expected _value(%lld) to be greater than 0 for unsigned ranges.", message.c_str(),
                value);
    mg_error_if(minimumIsNegative,
                "mgExternalError: Expected minimumValue of unsigned type to be greater than equal to 0.");
    mg_error_if(maximumIsNegative,
                "mgExternalError: Expected maximumValue of unsigned type to be greater than equal to 0.");

    // A negative value compares as a huge unsigned one, so it is out of range too.
    const unsigned long long asUnsigned = static_cast<unsigned long long>(value);
    mg_error_if(asUnsigned < minimum || asUnsigned > maximum, "%s (Expected: %llu <= _value(%lld)_ <= %llu",
                message.c_str(), minimum, value, maximum);

    // Reported first, clamped second: -5 with bounds 0..10 is reported and returns 0, because the
    // value < 0 test catches it before the unsigned compare, and 12 returns 10.
    if (value < 0 || asUnsigned < minimum)
    {
        return minimum;
    }
    if (asUnsigned > maximum)
    {
        return maximum;
    }
    return asUnsigned;
}

// Example: 15 with bounds 0..10 is reported and comes back as 10; 5 comes back unchanged.
long long RangeTestSigned(long long value, const std::string& message, long long minimum, long long maximum)
{
    mg_error_if(value < minimum || value > maximum, "%s (Expected: %lld <= _value(%lld)_ <= %lld", message.c_str(),
                minimum, value, maximum);
    if (value < minimum)
    {
        return minimum;
    }
    if (value > maximum)
    {
        return maximum;
    }
    return value;
}
} // namespace mgImplementation

namespace MapleGrove::Core
{
// The shared nil that const lookups return when they find nothing.
const DynamicStructure DynamicStructure::kNullValue;

DynamicStructure::DynamicStructure(const int& value) : mValueType(IntegerType), mValue{value} {}

DynamicStructure::DynamicStructure(const long long& value) : mValueType(IntegerType), mValue{value} {}

DynamicStructure::DynamicStructure(const float& value) : mValueType(FloatType), mValue{0}
{
    mValue.mFloat = value;
}

// Stored narrowed to float; double precision is not kept.
DynamicStructure::DynamicStructure(const double& value) : DynamicStructure(static_cast<float>(value)) {}

DynamicStructure::DynamicStructure(const bool& value) : mValueType(BooleanType), mValue{0}
{
    mValue.mBoolean = value;
}

DynamicStructure::DynamicStructure(const std::string& value) : mValueType(StringType), mValue{0}
{
    mValue.mString = new std::string(value);
}

// A null pointer is taken as the empty string.
DynamicStructure::DynamicStructure(const char* value) : DynamicStructure(std::string(value != nullptr ? value : "")) {}

// Starts nil and becomes a structure at the first AddMember, so an empty list leaves a nil value;
// a repeated name is reported and the first value is kept.
DynamicStructure::DynamicStructure(std::initializer_list<std::pair<const std::string, const DynamicStructure>> members)
    : DynamicStructure()
{
    for (const auto& member : members)
    {
        AddMember(member.first, member.second);
    }
}

// Arrays and structures copy their elements through this same constructor, so nested content is
// copied all the way down.
DynamicStructure::DynamicStructure(const DynamicStructure& other) : mValueType(other.mValueType), mValue{0}
{
    switch (other.mValueType)
    {
    case NilType:
        break;
    case IntegerType:
    case FloatType:
    case BooleanType:
        mValue = other.mValue;
        break;
    case StringType:
        mValue.mString = new std::string(*other.mValue.mString);
        break;
    case ArrayType:
        mValue.mArray = new Array(*other.mValue.mArray);
        break;
    case StructureType:
        mValue.mStructure = new Structure(*other.mValue.mStructure);
        break;
    // An unknown tag is reported and the copy becomes nil, so it owns nothing to free.
    default:
        TriggerError(__FILE__, __LINE__, "mgInternalError: Unexpected value for mValueType.");
        mValueType = NilType;
        break;
    }
}

// The source is left nil, so its destructor frees nothing that now belongs here.
DynamicStructure::DynamicStructure(DynamicStructure&& other) noexcept
    : mValueType(other.mValueType), mValue(other.mValue)
{
    other.mValueType = NilType;
    other.mValue.mInteger = 0;
}

DynamicStructure& DynamicStructure::operator=(const DynamicStructure& other)
{
    // Copy first: the source may be this value or lie inside the content about to be freed.
    DynamicStructure copy(other);
    Swap(copy);
    return *this;
}

// Moving into a temporary first keeps self-move harmless: the temporary takes the content, this
// value becomes nil, and the swap gives the content back. Otherwise the old content leaves with
// the temporary and is freed there.
DynamicStructure& DynamicStructure::operator=(DynamicStructure&& other) noexcept
{
    DynamicStructure taken(std::move(other));
    Swap(taken);
    return *this;
}

DynamicStructure::~DynamicStructure()
{
    SetToNil();
}

// Tag and union are exchanged whole, so owned pointers change hands without copying or freeing
// anything.
void DynamicStructure::Swap(DynamicStructure& other) noexcept
{
    std::swap(mValueType, other.mValueType);
    std::swap(mValue, other.mValue);
}

// Only the pointer kinds own memory; the other tags need nothing freed before the reset.
void DynamicStructure::SetToNil()
{
    switch (mValueType)
    {
    case StringType:
        delete mValue.mString;
        break;
    case ArrayType:
        delete mValue.mArray;
        break;
    case StructureType:
        delete mValue.mStructure;
        break;
    default:
        break;
    }
    mValueType = NilType;
    mValue.mInteger = 0;
}

// The type check reports only when conversion is not allowed, and the converted value is returned
// either way: a float 2.9 read here gives 2, with a report when conversion was off.
long long DynamicStructure::AsInteger(bool implicitConversion) const
{
    if (mValueType == IntegerType)
    {
        return mValue.mInteger;
    }
    mg_error_if(!implicitConversion, "This is not an IntegerType, type-safety required without implicit conversion.\n");
    return ConvertToInteger();
}

float DynamicStructure::AsFloat(bool implicitConversion) const
{
    if (mValueType == FloatType)
    {
        return mValue.mFloat;
    }
    mg_error_if(!implicitConversion, "This is not an FloatType, type-safety required without implicit conversion.\n");
    return ConvertToFloat();
}

bool DynamicStructure::AsBoolean(bool implicitConversion) const
{
    if (mValueType == BooleanType)
    {
        return mValue.mBoolean;
    }
    mg_error_if(!implicitConversion, "This is not an BooleanType, type-safety required without implicit conversion.\n");
    return ConvertToBoolean();
}

std::string DynamicStructure::AsString(bool implicitConversion) const
{
    if (mValueType == StringType)
    {
        return *mValue.mString;
    }
    mg_error_if(!implicitConversion, "This is not an StringType, type-safety required without implicit conversion.\n");
    return ConvertToString();
}

// Every As reader with a type mismatch and every WithDefault reader that does not fall back ends
// up here.
long long DynamicStructure::ConvertToInteger() const
{
    switch (mValueType)
    {
    case NilType:
        return 0;
    case IntegerType:
        return mValue.mInteger;
    case FloatType:
        return TruncateToInteger(mValue.mFloat);
    case BooleanType:
        return mValue.mBoolean ? 1 : 0;
    case StringType:
        return FromString<long long>(*mValue.mString);
    default:
        // Arrays and structures land here; they are reported and read as 0.
        TriggerError(__FILE__, __LINE__, "Cannot convert this type(%d) to an integer.\n", static_cast<int>(mValueType));
        return 0;
    }
}

float DynamicStructure::ConvertToFloat() const
{
    switch (mValueType)
    {
    case NilType:
        return 0.0f;
    case IntegerType:
        return static_cast<float>(mValue.mInteger);
    case FloatType:
        return mValue.mFloat;
    case BooleanType:
        return mValue.mBoolean ? 1.0f : 0.0f;
    case StringType:
        return FromString<float>(*mValue.mString);
    default:
        TriggerError(__FILE__, __LINE__, "Cannot convert this type(%d) to a float.\n", static_cast<int>(mValueType));
        return 0.0f;
    }
}

bool DynamicStructure::ConvertToBoolean() const
{
    switch (mValueType)
    {
    case NilType:
        return false;
    case IntegerType:
        return mValue.mInteger != 0;
    case FloatType:
        // Written this way round so that NaN counts as true.
        return !(-kFloatElipson < mValue.mFloat && mValue.mFloat < kFloatElipson);
    case BooleanType:
        return mValue.mBoolean;
    case StringType:
        // Only "1" and the true text count as true; any other string, "0" and the empty string
        // included, is false.
        return *mValue.mString == "1" || *mValue.mString == kTrueAsString;
    default:
        TriggerError(__FILE__, __LINE__, "Cannot convert this type(%d) to a boolean.\n", static_cast<int>(mValueType));
        return false;
    }
}

std::string DynamicStructure::ConvertToString() const
{
    switch (mValueType)
    {
    case NilType:
        return kNullAsString;
    case IntegerType:
        return ToString(mValue.mInteger);
    case FloatType:
        return ToString(mValue.mFloat);
    case BooleanType:
        return mValue.mBoolean ? kTrueAsString : kFalseAsString;
    case StringType:
        return *mValue.mString;
    default:
        TriggerError(__FILE__, __LINE__, "Cannot convert this type(%d) to a string.\n", static_cast<int>(mValueType));
        return kNullAsString;
    }
}

// Unlike AsInteger, a type mismatch without conversion gives the default silently, and nil gives
// it even with conversion on: a float 2.9 gives the default with conversion off and 2 with it on.
long long DynamicStructure::AsIntegerWithDefault(const long long& defaultValue, bool implicitConversion) const
{
    if (mValueType == NilType || (mValueType != IntegerType && !implicitConversion))
    {
        return defaultValue;
    }
    return ConvertToInteger();
}

float DynamicStructure::AsFloatWithDefault(float defaultValue, bool implicitConversion) const
{
    if (mValueType == NilType || (mValueType != FloatType && !implicitConversion))
    {
        return defaultValue;
    }
    return ConvertToFloat();
}

bool DynamicStructure::AsBooleanWithDefault(bool defaultValue, bool implicitConversion) const
{
    if (mValueType == NilType || (mValueType != BooleanType && !implicitConversion))
    {
        return defaultValue;
    }
    return ConvertToBoolean();
}

std::string DynamicStructure::AsStringWithDefault(const std::string& defaultValue, bool implicitConversion) const
{
    if (mValueType == NilType || (mValueType != StringType && !implicitConversion))
    {
        return defaultValue;
    }
    return ConvertToString();
}

// Reads with conversions as kImplicitConversions sets them, then narrows to int; an integer beyond
// int's range is reported, and the plain cast result is returned.
DynamicStructure::operator int() const
{
    return RangedCast<int>(AsInteger(kImplicitConversions));
}

void DynamicStructure::SetValue(const int& value, bool implicitTypeChange)
{
    SetValue(static_cast<long long>(value), implicitTypeChange);
}

// A wrong current type is reported, but the new integer is stored anyway, replacing whatever was
// there.
void DynamicStructure::SetValue(const long long& value, bool implicitTypeChange)
{
    mg_error_if(!implicitTypeChange && mValueType != NilType && mValueType != IntegerType,
                "Expected NilType or IntegerType types in order to set a integer value.\n");
    // Copied out before SetToNil zeroes the union, since value may refer to this object's own
    // stored integer.
    const long long newValue = value;
    SetToNil();
    mValueType = IntegerType;
    mValue.mInteger = newValue;
}

void DynamicStructure::SetValue(const float& value, bool implicitTypeChange)
{
    mg_error_if(!implicitTypeChange && mValueType != NilType && mValueType != FloatType,
                "Expected NilType or FloatType types in order to set a float value.\n");
    const float newValue = value;
    SetToNil();
    mValueType = FloatType;
    mValue.mFloat = newValue;
}

void DynamicStructure::SetValue(const bool& value, bool implicitTypeChange)
{
    mg_error_if(!implicitTypeChange && mValueType != NilType && mValueType != BooleanType,
                "Expected NilType or BooleanType types in order to set a booelean value.\n");
    const bool newValue = value;
    SetToNil();
    mValueType = BooleanType;
    mValue.mBoolean = newValue;
}

void DynamicStructure::SetValue(const std::string& value, bool implicitTypeChange)
{
    mg_error_if(!implicitTypeChange && mValueType != NilType && mValueType != StringType,
                "Expected NilType or StringType types in order to set a string value.\n");
    // Copied before the old content goes: the text may be a member name inside it.
    std::string* newValue = new std::string(value);
    SetToNil();
    mValueType = StringType;
    mValue.mString = newValue;
}

DynamicStructure& DynamicStructure::PushValue(const DynamicStructure& value)
{
    if (mValueType != NilType && mValueType != ArrayType)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Expected this DynamicStructure to be NilType or ArrayType.");
        return FreshScratchValue();
    }
    // A nil value is reported but still pushed.
    mg_error_if(value.IsNil(), "Cannot push a Nil value into an array.\n");

    // Copied before anything changes: the value may be this one or lie inside it.
    DynamicStructure copy(value);
    // A nil value becomes an empty array here, so the first push creates the array.
    if (mValueType == NilType)
    {
        mValueType = ArrayType;
        mValue.mArray = new Array();
    }
    mValue.mArray->push_back(std::move(copy));
    return mValue.mArray->back();
}

DynamicStructure& DynamicStructure::GetValue(const size_t& index)
{
    mg_error_if(mValueType != ArrayType, "mgExternalError: Expected this DynamicStructure to be an ArrayType.\n");
    mg_error_if(index >= ArraySize(), "mgExternalError: Expected index to be in bounds of array size.\n");
    // Both faults are reported above; this repeat of the test keeps the access in bounds by
    // handing out the scratch nil instead.
    if (mValueType != ArrayType || index >= mValue.mArray->size())
    {
        return FreshScratchValue();
    }
    return (*mValue.mArray)[index];
}

// The const form returns the shared nil instead of the scratch value, so nothing is cleared.
const DynamicStructure& DynamicStructure::GetValue(const size_t& index) const
{
    mg_error_if(mValueType != ArrayType, "mgExternalError: Expected this DynamicStructure to be an ArrayType.\n");
    mg_error_if(index >= ArraySize(), "mgExternalError: Expected index to be in bounds of array size.\n");
    if (mValueType != ArrayType || index >= mValue.mArray->size())
    {
        return kNullValue;
    }
    return (*mValue.mArray)[index];
}

size_t DynamicStructure::ArraySize() const
{
    return mValueType == ArrayType ? mValue.mArray->size() : 0;
}

// A non-array is not turned into an array: it gets the shared empty container, emptied at each
// call.
DynamicStructure::Array& DynamicStructure::AsArray()
{
    return mValueType == ArrayType ? *mValue.mArray : MutableEmptyArray();
}

const DynamicStructure::Array& DynamicStructure::AsArray() const
{
    return mValueType == ArrayType ? *mValue.mArray : ConstEmptyArray();
}

DynamicStructure& DynamicStructure::AddMember(const std::string& name, const DynamicStructure& value)
{
    if (mValueType != NilType && mValueType != StructureType)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected this DynamicStructure to be NilType or StructureType.");
        return FreshScratchValue();
    }
    if (mValueType == NilType)
    {
        mValueType = StructureType;
        mValue.mStructure = new Structure();
    }
    const auto existing = mValue.mStructure->find(name);
    if (existing != mValue.mStructure->end())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected not to find a member with name \"%s\" already existing.", name.c_str());
        // A duplicate name is reported and the existing member comes back unchanged; the new value
        // is dropped.
        return existing->second;
    }
    // Inserting never moves the other members, so a value taken from one of them is still intact here.
    return mValue.mStructure->emplace(name, value).first->second;
}

DynamicStructure& DynamicStructure::SetMember(const std::string& name, const DynamicStructure& value)
{
    if (mValueType != NilType && mValueType != StructureType)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected this DynamicStructure to be NilType or StructureType.");
        return FreshScratchValue();
    }
    // Copied before the structure is created or the member overwritten, since value may be that
    // very member or lie inside it.
    DynamicStructure copy(value);
    if (mValueType == NilType)
    {
        mValueType = StructureType;
        mValue.mStructure = new Structure();
    }
    // operator[] adds a nil member for a new name, and an existing member is replaced without a
    // report, unlike in AddMember.
    DynamicStructure& member = (*mValue.mStructure)[name];
    member = std::move(copy);
    return member;
}

const DynamicStructure& DynamicStructure::GetMember(const std::string& name) const
{
    // In the const form, nil and a missing member both give the shared nil silently; only a value
    // of another kind is reported.
    if (mValueType == NilType)
    {
        return kNullValue;
    }
    if (mValueType != StructureType)
    {
        TriggerError(__FILE__, __LINE__, "Expected this DynamicStructure to be an StructureType or a NilType.\n");
        return kNullValue;
    }
    const auto found = mValue.mStructure->find(name);
    return found != mValue.mStructure->end() ? found->second : kNullValue;
}

DynamicStructure& DynamicStructure::GetMember(const std::string& name)
{
    // The mutable form reports nil too and never creates the member: a missing name is reported
    // and gets the scratch nil.
    if (mValueType != StructureType)
    {
        TriggerError(__FILE__, __LINE__, "Expected this DynamicStructure to be a StructureType.\n");
        return FreshScratchValue();
    }
    const auto found = mValue.mStructure->find(name);
    if (found == mValue.mStructure->end())
    {
        TriggerError(__FILE__, __LINE__, "The member: %s was not found within the DynamicStructure.\n", name.c_str());
        return FreshScratchValue();
    }
    return found->second;
}

size_t DynamicStructure::StructureSize() const
{
    return mValueType == StructureType ? mValue.mStructure->size() : 0;
}

DynamicStructure::Structure& DynamicStructure::AsStructure()
{
    return mValueType == StructureType ? *mValue.mStructure : MutableEmptyStructure();
}

const DynamicStructure::Structure& DynamicStructure::AsStructure() const
{
    return mValueType == StructureType ? *mValue.mStructure : ConstEmptyStructure();
}

bool DynamicStructure::operator==(const DynamicStructure& other) const
{
    // Different types never compare equal, so integer 1 and float 1.0 are unequal.
    if (mValueType != other.mValueType)
    {
        return false;
    }
    switch (mValueType)
    {
    case NilType:
        return true;
    case IntegerType:
        return mValue.mInteger == other.mValue.mInteger;
    case FloatType:
        // Floats within kFloatElipson of each other count as equal.
        return std::fabs(mValue.mFloat - other.mValue.mFloat) <= kFloatElipson;
    case BooleanType:
        return mValue.mBoolean == other.mValue.mBoolean;
    case StringType:
        return *mValue.mString == *other.mValue.mString;
    // Arrays and structures reach here; they are reported and compare unequal.
    default:
        TriggerError(__FILE__, __LINE__, "Cannot test equality for this type(%d).\n", static_cast<int>(mValueType));
        return false;
    }
}

bool DynamicStructure::operator!=(const DynamicStructure& other) const
{
    // For two arrays or two structures the result is false as well, after a report; for anything
    // else it is the negation of ==, so integer 1 != float 1.0 is true.
    if (mValueType == other.mValueType && (mValueType == ArrayType || mValueType == StructureType))
    {
        TriggerError(__FILE__, __LINE__, "Cannot test inequality for this type(%d).\n", static_cast<int>(mValueType));
        return false;
    }
    return !(*this == other);
}
} // namespace MapleGrove::Core
