// The binary form of objects and arrays.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/platform/Utf8.h"
#include "netformat/BigEndian.h"
#include "netformat/ClassRecords.h"
#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/NWArray.h"
#include "netformat/NWErrors.h"
#include "netformat/NWObject.h"

namespace TQNetwork::Protocol::Serialization {

using namespace Entities::Data;
using namespace Exceptions;
using Entities::Data::detail::LoadBig;
using Entities::Data::detail::StoreBig;

namespace {
// Declared ahead of its definition because the signatures of BinaryDecoder below already name it.
class Reader;
}  // namespace

// Builds decoded objects through NWObject's in-place put.
struct detail::BinaryDecoder {
    // Starts at the key count: the caller has already consumed the type byte. `depth` is 1 for a
    // top-level object and grows by one with each nested object or array.
    static std::shared_ptr<NWObject> ReadObjectBody(Reader& r, int depth);
    // Decodes a top-level object's body into `into`, reusing its entries; empty on a fault.
    static void ReadObjectBodyInto(Reader& r, NWObject& into);
    [[gnu::always_inline]] static inline void ReadCellInto(Reader& r, NWDataWrapper& cell, int depth);
    template <typename T>
    static T& Reuse(NWDataWrapper& cell, int code) {
        // UTF_STRING and TEXT both hold a std::string, so a cell that changes between them keeps
        // its string's storage and only the code differs. The returned value still has its old
        // content when the kind matched, so the caller must overwrite all of it.
        cell.type = code;
        if (T* v = std::get_if<T>(&cell.data)) return *v;
        return cell.data.emplace<T>();
    }
};

namespace {

// These limits follow from the prefixes on the wire: a short string's length is an unsigned 16-bit
// number, while element and key counts are signed 16-bit numbers.
constexpr std::size_t kMaxShortString = 65535;
constexpr std::size_t kMaxCount = 32767;

// Gives the enum's number as an int, so that the switches below can compare it with codes that
// come as plain ints from a cell or from the input.
constexpr int Code(NWDataType t) { return static_cast<int>(t); }

// ---- encoding ----

// Writes into a buffer on the stack, moving to the heap when that fills up; the result is
// copied out once, at its exact size. Given a vector, it writes straight into that instead.
class Writer {
public:
    Writer() = default;
    explicit Writer(std::vector<std::uint8_t>& target) : out(&target) {
        // Resizing up to the capacity the vector already has makes all of its storage writable
        // without a new allocation. A vector reused for message after message therefore stops
        // growing once it has held the largest one. Old contents are overwritten from the start,
        // as `used` begins at 0.
        target.resize(std::max(target.capacity(), sizeof local));
        data = target.data();
        capacity = target.size();
    }
    // Copying is disabled because `data` may point into this object's own `local` array; a copied
    // pointer would still refer to the source's buffer.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Reserves `n` bytes and returns where they start. The pointer holds only until the next call,
    // since growing may move the buffer, so each caller fills its bytes before it reserves more.
    // The bytes are uninitialised or stale and must all be written.
    std::uint8_t* Room(std::size_t n) {
        if (n > capacity - used) [[unlikely]]
            Grow(n);
        std::uint8_t* p = data + used;
        used += n;
        return p;
    }
    void Byte(std::uint8_t b) { *Room(1) = b; }
    template <typename T>
    void Number(T v) {
        StoreBig(Room(sizeof(T)), v);
    }
    // The length is checked before anything is reserved, so a string that is too long throws
    // without advancing `used`.
    void ShortString(std::string_view s) { PutShortString(Room(2 + CheckShort(s).size()), s); }
    std::vector<std::uint8_t> Finish() const { return std::vector<std::uint8_t>(data, data + used); }
    // Cuts the target vector to what was written.
    void FinishInPlace() { out->resize(used); }

    static std::string_view CheckShort(std::string_view s) {
        if (s.size() > kMaxShortString) [[unlikely]]
            ThrowTooLong();
        return s;
    }
    // Writes the 2-byte length and the bytes of a string checked by CheckShort.
    static void PutShortString(std::uint8_t* p, std::string_view s) {
        StoreBig(p, static_cast<std::uint16_t>(s.size()));
        // The length is written even for an empty string, which then takes just two zero bytes.
        // The guard avoids passing memcpy a null pointer, which an empty view may hold.
        if (!s.empty()) std::memcpy(p + 2, s.data(), s.size());
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowTooLong() {
        throw FormatError("String length cannot be greater than " + std::to_string(kMaxShortString) + " bytes!");
    }
    [[gnu::noinline]] void Grow(std::size_t n) {
        // Doubling keeps the number of moves low, and the second operand covers one large request.
        // With 250 of 256 bytes used, a request for 10 gives 512 bytes, while a request for 1000
        // gives 1250.
        capacity = std::max(capacity * 2, used + n);
        if (out) {
            out->resize(capacity);
            // The resize may have moved the vector's storage, so the cached pointer has to be
            // fetched again.
            data = out->data();
            return;
        }
        auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        // The copy must come before the assignment to `heap`: from the second growth on, `data`
        // points into the old heap block, which that assignment frees.
        std::memcpy(bigger.get(), data, used);
        heap = std::move(bigger);
        data = heap.get();
    }

    std::vector<std::uint8_t>* out = nullptr;
    std::uint8_t local[256];
    std::unique_ptr<std::uint8_t[]> heap;
    // Points at the buffer in use: `local` at first, then `heap` after a growth, or the target
    // vector's storage when there is one. `used` never exceeds `capacity`, so the subtraction in
    // Room can't wrap around.
    std::uint8_t* data = local;
    std::size_t capacity = sizeof local;
    std::size_t used = 0;
};

// Declared early because objects, arrays and cells call one another recursively.
void WriteObject(Writer& w, const NWObject& object, int depth);
void WriteArray(Writer& w, const NWArray& array, int depth);

[[noreturn, gnu::cold, gnu::noinline]] void ThrowTooDeep(const char* what) {
    throw NWCodecError(std::string("Can't ") + what + ": nesting is deeper than " + std::to_string(DefaultNWDataSerializer::kMaxDepth) +
                       " levels");
}

inline void CheckDepth(int depth, const char* what) {
    // The limit itself is still allowed; only a deeper level throws. Both directions call this at
    // the start of each object or array, which bounds the recursion and so the stack it takes.
    if (depth > DefaultNWDataSerializer::kMaxDepth) [[unlikely]]
        ThrowTooDeep(what);
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowTooManyElements(std::size_t count, const char* what) {
    throw NumericOverflowError(std::string("Can't encode ") + what + " of " + std::to_string(count) + " element(s): at most 32767");
}

inline std::int16_t CheckCount(std::size_t count, const char* what) {
    // A larger count would turn negative in the signed 16-bit field, and the decoder rejects
    // negative counts. So 32767 elements pass and 32768 throw.
    if (count > kMaxCount) [[unlikely]]
        ThrowTooManyElements(count, what);
    return static_cast<std::int16_t>(count);
}

void WriteCount(Writer& w, std::size_t count, const char* what) { w.Number(CheckCount(count, what)); }

// Reserves an array's type byte, count and `count` elements of `elementSize` bytes at once;
// returns where the elements go.
std::uint8_t* ArrayRoom(Writer& w, int code, std::size_t count, std::size_t elementSize) {
    // The count is checked before the size is computed or room is taken. Three INT elements
    // reserve 3 + 3 * 4 = 15 bytes, and the returned pointer is at the fourth of them.
    const std::int16_t n = CheckCount(count, "an array");
    std::uint8_t* p = w.Room(3 + count * elementSize);
    p[0] = static_cast<std::uint8_t>(code);
    StoreBig(p + 1, n);
    return p + 3;
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowUnfit(const NWDataWrapper& cell) {
    const std::string what = "Can't encode " + NWDataTypeText(cell.Type());
    // A cell with nothing in it and a cell with a value of the wrong kind raise different
    // exceptions, so a caller can tell a forgotten value from a mistyped one.
    if (HasNoValue(cell.Data())) throw MissingValueError(what + ": the cell holds no value");
    throw TypeMismatchError(what + ": the cell holds " + NWValueKindName(cell.Data()));
}

// The cell's value as exactly T.
template <typename T>
const T& Exact(const NWDataWrapper& cell) {
    // No conversion takes place: a cell marked INT that holds a 64-bit integer throws, even if the
    // number would fit. This keeps the byte count from FixedValueSize in step with what is
    // written.
    if (const T* v = std::get_if<T>(&cell.Data())) [[likely]]
        return *v;
    ThrowUnfit(cell);
}

template <typename T>
const T& ExactShared(const NWDataWrapper& cell) {
    const auto& p = Exact<std::shared_ptr<T>>(cell);
    // The variant does hold a shared pointer here, only a null one. The error is therefore raised
    // on a new cell that carries just the type code, not on the original cell.
    if (!p) [[unlikely]]
        ThrowUnfit(NWDataWrapper(cell.Type()));
    return *p;
}

template <typename T>
void WriteNumbers(Writer& w, int code, const std::vector<T>& values) {
    // All the room is taken in one step, so `p` stays valid through the loop. The SHORT values 1
    // and -2 take 3 + 4 bytes, the last four being 00 01 FF FE.
    std::uint8_t* p = ArrayRoom(w, code, values.size(), sizeof(T));
    for (const T& v : values) {
        StoreBig(p, v);
        p += sizeof(T);
    }
}

// Writes a type byte, a 4-byte length and the bytes.
void PutLengthAndBytes(std::uint8_t* p, int code, const void* bytes, std::size_t n) {
    p[0] = static_cast<std::uint8_t>(code);
    StoreBig(p + 1, static_cast<std::int32_t>(n));
    // An empty array or text still gets its type byte and a zero length, five bytes in all; the
    // copy is skipped because data() of an empty vector may be null.
    if (n != 0) std::memcpy(p + 5, bytes, n);
}

// Zero can't mark a variable size, because NULL_VALUE really has zero bytes after its type byte.
constexpr std::size_t kVariable = ~std::size_t{0};

// Bytes of a cell of type `code` after its type byte, when every such cell takes the same;
// kVariable otherwise.
constexpr std::size_t FixedValueSize(int code) {
    // Must agree with PutFixedCell. A type given a size here without a case there would fall into
    // that function's default branch, leaving its reserved value bytes unwritten.
    switch (code) {
        case Code(NWDataType::NULL_VALUE): return 0;
        case Code(NWDataType::BOOL):
        case Code(NWDataType::BYTE):
        case Code(NWDataType::SBYTE): return 1;
        case Code(NWDataType::SHORT):
        case Code(NWDataType::USHORT): return 2;
        case Code(NWDataType::INT):
        case Code(NWDataType::UINT):
        case Code(NWDataType::FLOAT): return 4;
        case Code(NWDataType::LONG):
        case Code(NWDataType::ULONG):
        case Code(NWDataType::DOUBLE): return 8;
        default: return kVariable;
    }
}

// Writes the type byte and value of a cell of a fixed size at `p`, which has room for them.
[[gnu::always_inline]] inline void PutFixedCell(std::uint8_t* p, const NWDataWrapper& cell) {
    const int code = cell.Type();
    // The type byte goes in before the value is checked. If Exact then throws, the unfinished
    // bytes are never returned: a local writer is destroyed, and a target vector is cleared by
    // Object2Binary.
    p[0] = static_cast<std::uint8_t>(code);
    switch (code) {
        case Code(NWDataType::BOOL): p[1] = Exact<bool>(cell) ? 1 : 0; return;
        case Code(NWDataType::BYTE): p[1] = Exact<std::uint8_t>(cell); return;
        case Code(NWDataType::SBYTE): StoreBig(p + 1, Exact<std::int8_t>(cell)); return;
        case Code(NWDataType::SHORT): StoreBig(p + 1, Exact<std::int16_t>(cell)); return;
        case Code(NWDataType::USHORT): StoreBig(p + 1, Exact<std::uint16_t>(cell)); return;
        case Code(NWDataType::INT): StoreBig(p + 1, Exact<std::int32_t>(cell)); return;
        case Code(NWDataType::UINT): StoreBig(p + 1, Exact<std::uint32_t>(cell)); return;
        case Code(NWDataType::FLOAT): StoreBig(p + 1, Exact<float>(cell)); return;
        case Code(NWDataType::LONG): StoreBig(p + 1, Exact<std::int64_t>(cell)); return;
        case Code(NWDataType::ULONG): StoreBig(p + 1, Exact<std::uint64_t>(cell)); return;
        case Code(NWDataType::DOUBLE): StoreBig(p + 1, Exact<double>(cell)); return;
        default: return;  // NULL_VALUE: the type byte alone
    }
}

void WriteCell(Writer& w, const NWDataWrapper& cell, int depth) {
    const int code = cell.Type();
    // Fixed-size types finish here with one reservation; the switch below handles only types whose
    // length depends on the value, and throws on an unknown code.
    if (const std::size_t size = FixedValueSize(code); size != kVariable) {
        PutFixedCell(w.Room(1 + size), cell);
        return;
    }
    switch (code) {
        case Code(NWDataType::UTF_STRING): {
            // The check precedes the reservation. The text "abc" takes 6 bytes: the type byte, the
            // length 00 03 and three characters.
            const std::string_view text = Writer::CheckShort(Exact<std::string>(cell));
            std::uint8_t* p = w.Room(3 + text.size());
            p[0] = static_cast<std::uint8_t>(code);
            Writer::PutShortString(p + 1, text);
            return;
        }
        case Code(NWDataType::BOOL_ARRAY): {
            const auto& values = Exact<std::vector<bool>>(cell);
            std::uint8_t* p = ArrayRoom(w, code, values.size(), 1);
            // std::vector<bool> packs its values into bits and offers no byte pointer, so each
            // value is expanded to one byte of 1 or 0.
            for (const bool v : values) *p++ = v ? 1 : 0;
            return;
        }
        case Code(NWDataType::BYTE_ARRAY): {
            const std::vector<std::uint8_t>& bytes = ExactShared<ByteArray>(cell).Bytes();
            PutLengthAndBytes(w.Room(1 + 4 + bytes.size()), code, bytes.data(), bytes.size());
            return;
        }
        case Code(NWDataType::SHORT_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::int16_t>>(cell)); return;
        case Code(NWDataType::INT_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::int32_t>>(cell)); return;
        case Code(NWDataType::LONG_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::int64_t>>(cell)); return;
        case Code(NWDataType::FLOAT_ARRAY): WriteNumbers(w, code, Exact<std::vector<float>>(cell)); return;
        case Code(NWDataType::DOUBLE_ARRAY): WriteNumbers(w, code, Exact<std::vector<double>>(cell)); return;
        case Code(NWDataType::UTF_STRING_ARRAY): {
            const auto& values = Exact<std::vector<std::string>>(cell);
            // The total size isn't known up front as it is for numbers, so the type byte, the
            // count and each string are reserved separately.
            w.Byte(16);
            WriteCount(w, values.size(), "an array");
            for (const std::string& s : values) w.ShortString(s);
            return;
        }
        // The nested writers put out their own type bytes, so none is written here. Depth grows
        // only at this point and in the two cases below, that is, when entering a nested
        // container.
        case Code(NWDataType::NW_ARRAY): WriteArray(w, ExactShared<NWArray>(cell), depth + 1); return;
        case Code(NWDataType::NW_OBJECT): WriteObject(w, ExactShared<NWObject>(cell), depth + 1); return;
        // A class record is first turned into a plain object and written as one, so the CLASS code
        // itself never reaches the wire. ReadCellOf recognises such an object by its content and
        // rebuilds the record.
        case Code(NWDataType::CLASS): WriteObject(w, *detail::RecordToObject(cell.Data(), depth + 1), depth + 1); return;
        case Code(NWDataType::TEXT): {
            const std::string& text = Exact<std::string>(cell);
            // The length field is a signed 32-bit number, and the decoder rejects a negative one.
            // TEXT thus carries strings beyond the 65535 bytes allowed for UTF_STRING.
            if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
                throw FormatError("String length cannot be greater than 2147483647 bytes!");
            PutLengthAndBytes(w.Room(1 + 4 + text.size()), code, text.data(), text.size());
            return;
        }
        case Code(NWDataType::SBYTE_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::int8_t>>(cell)); return;
        case Code(NWDataType::USHORT_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::uint16_t>>(cell)); return;
        case Code(NWDataType::UINT_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::uint32_t>>(cell)); return;
        case Code(NWDataType::ULONG_ARRAY): WriteNumbers(w, code, Exact<std::vector<std::uint64_t>>(cell)); return;
        default: throw NWCodecError("Unrecognized type in NWObject serialization: " + std::to_string(code));
    }
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowTooManyKeys(std::int32_t size) {
    throw NumericOverflowError("Can't encode an object of " + std::to_string(size) + " keys: at most 32767");
}

void WriteObject(Writer& w, const NWObject& object, int depth) {
    CheckDepth(depth, "encode");
    // The type byte belongs to the object's own encoding, so top-level and nested objects have the
    // same form. Open checks it for the former, and ReadCell consumes it for the latter.
    w.Byte(18);
    if (static_cast<std::size_t>(object.Size()) > kMaxCount) [[unlikely]]
        ThrowTooManyKeys(object.Size());
    w.Number(static_cast<std::int16_t>(object.Size()));
    for (const NWEntry& e : object.Entries()) {
        const std::size_t keySize = Writer::CheckShort(e.key.View()).size();
        // A value of a fixed size goes in the same reservation as its key.
        const std::size_t valueSize = FixedValueSize(e.cell.Type());
        // A key "id" with an INT value reserves 2 + 2 + 1 + 4 = 9 bytes, and the cell starts at p
        // + 4. For a variable-size value only the key's 4 bytes are reserved, and WriteCell takes
        // its own room afterwards.
        std::uint8_t* p = w.Room(2 + keySize + (valueSize == kVariable ? 0 : 1 + valueSize));
        StoreBig(p, static_cast<std::uint16_t>(keySize));
        e.key.CopyTo(reinterpret_cast<char*>(p + 2));
        if (valueSize == kVariable)
            WriteCell(w, e.cell, depth);
        else
            PutFixedCell(p + 2 + keySize, e.cell);
    }
}

void WriteArray(Writer& w, const NWArray& array, int depth) {
    CheckDepth(depth, "encode");
    w.Byte(17);
    WriteCount(w, static_cast<std::size_t>(array.Size()), "an NWArray");
    // The elements get the array's own depth; WriteCell adds one only if an element is itself a
    // container.
    for (const NWDataWrapper& cell : array.Cells()) WriteCell(w, cell, depth);
}

// ---- decoding ----

class Reader {
public:
    // The reader only points into the caller's bytes, so these must outlive it and stay unchanged
    // while it is in use. `begin` serves to report offsets in errors.
    Reader(const std::uint8_t* data, std::size_t size) : begin(data), p(data), end(data + size) {}

    std::size_t Left() const { return static_cast<std::size_t>(end - p); }
    const std::uint8_t* Take(std::size_t n) {
        // Comparing with the bytes left, rather than forming p + n first, avoids a pointer beyond
        // the end of the buffer. On failure the position stays where it was, so the message gives
        // the offset at which the value started.
        if (n > Left()) [[unlikely]]
            ThrowEndsInside(n);
        const std::uint8_t* q = p;
        p += n;
        return q;
    }
    std::uint8_t Byte() { return *Take(1); }
    template <typename T>
    T Number() {
        return LoadBig<T>(Take(sizeof(T)));
    }

    // Takes `n` bytes of a length-prefixed item after checking they are there.
    const std::uint8_t* TakeCounted(std::size_t n, const char* what) {
        // Does the same check as Take, but the error names the item and its claimed length, which
        // helps when a length prefix is corrupt.
        if (n > Left()) [[unlikely]]
            ThrowTooLong(n, what);
        const std::uint8_t* q = p;
        p += n;
        return q;
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowEndsInside(std::size_t n) const {
        throw NWCodecError("Can't decode: the data ends inside a value (" + std::to_string(n) + " byte(s) needed at offset " +
                           std::to_string(p - begin) + ", " + std::to_string(Left()) + " left)");
    }
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowTooLong(std::size_t n, const char* what) const {
        throw NWCodecError(std::string("Can't decode ") + what + " of " + std::to_string(n) + " byte(s): only " + std::to_string(Left()) +
                           " byte(s) left");
    }

    const std::uint8_t* begin;
    const std::uint8_t* p;
    const std::uint8_t* end;
};

std::string ShortString(Reader& r) {
    const std::uint16_t n = r.Number<std::uint16_t>();
    // Ill-formed UTF-8 is repaired instead of rejected, so the resulting string may differ in
    // length from the `n` bytes consumed.
    return Engine::Utf8::Sanitize({reinterpret_cast<const char*>(r.TakeCounted(n, "a string")), n});
}

std::shared_ptr<NWObject> ReadObjectBody(Reader& r, int depth);
std::shared_ptr<NWArray> ReadArrayBody(Reader& r, int depth);

[[noreturn, gnu::cold, gnu::noinline]] void ThrowArrayCount(std::int16_t count, std::size_t elementSize, std::size_t left) {
    // The sign is tested first because a negative count would become a huge number in the size_t
    // conversion below.
    if (count < 0) throw NWCodecError("Array negative size: " + std::to_string(count));
    const std::size_t n = static_cast<std::size_t>(count);
    throw NWCodecError("Can't decode an array of " + std::to_string(n) + " element(s): needs at least " + std::to_string(n * elementSize) +
                       " byte(s), only " + std::to_string(left) + " left");
}

[[gnu::always_inline]] inline std::size_t ArrayCount(Reader& r, std::size_t elementSize) {
    const std::int16_t count = r.Number<std::int16_t>();
    const std::size_t n = static_cast<std::size_t>(count);
    // Checking the claimed size against the input before any allocation keeps a corrupt count from
    // reserving memory the data can't fill. A count of 1000 INT elements needs 4000 bytes and
    // throws when only 10 are left. A negative count is caught by the first test, before the
    // product is used.
    if (count < 0 || n * elementSize > r.Left()) [[unlikely]]
        ThrowArrayCount(count, elementSize, r.Left());
    return n;
}

template <typename T>
std::vector<T> ReadNumbers(Reader& r) {
    const std::size_t n = ArrayCount(r, sizeof(T));
    const std::uint8_t* p = r.Take(n * sizeof(T));
    std::vector<T> values(n);
    // The bytes may start at any offset in the message, which LoadBig allows, so no alignment step
    // is needed.
    for (std::size_t i = 0; i < n; ++i) values[i] = LoadBig<T>(p + i * sizeof(T));
    return values;
}

[[gnu::always_inline]] inline NWDataWrapper ReadCellOf(int code, Reader& r, int depth) {
    switch (code) {
        case Code(NWDataType::NULL_VALUE): return {NWDataType::NULL_VALUE};
        // Only the byte 1 reads as true; 0 and everything else, such as 2, reads as false. The
        // elements of BOOL_ARRAY follow the same rule.
        case Code(NWDataType::BOOL): return {NWDataType::BOOL, r.Byte() == 1};
        case Code(NWDataType::BYTE): return {NWDataType::BYTE, r.Byte()};
        case Code(NWDataType::SHORT): return {NWDataType::SHORT, r.Number<std::int16_t>()};
        case Code(NWDataType::INT): return {NWDataType::INT, r.Number<std::int32_t>()};
        case Code(NWDataType::LONG): return {NWDataType::LONG, r.Number<std::int64_t>()};
        case Code(NWDataType::FLOAT): return {NWDataType::FLOAT, r.Number<float>()};
        case Code(NWDataType::DOUBLE): return {NWDataType::DOUBLE, r.Number<double>()};
        case Code(NWDataType::UTF_STRING): return {NWDataType::UTF_STRING, ShortString(r)};
        case Code(NWDataType::BOOL_ARRAY): {
            const std::size_t n = ArrayCount(r, 1);
            const std::uint8_t* p = r.Take(n);
            std::vector<bool> values(n);
            for (std::size_t i = 0; i < n; ++i) values[i] = p[i] == 1;
            return {NWDataType::BOOL_ARRAY, std::move(values)};
        }
        case Code(NWDataType::BYTE_ARRAY): {
            const std::int32_t length = r.Number<std::int32_t>();
            if (length < 0) throw NWCodecError("Array negative size: " + std::to_string(length));
            const std::uint8_t* p = r.TakeCounted(static_cast<std::size_t>(length), "a byte array");
            return {NWDataType::BYTE_ARRAY, std::make_shared<ByteArray>(std::vector<std::uint8_t>(p, p + length))};
        }
        case Code(NWDataType::SHORT_ARRAY): return {NWDataType::SHORT_ARRAY, ReadNumbers<std::int16_t>(r)};
        case Code(NWDataType::INT_ARRAY): return {NWDataType::INT_ARRAY, ReadNumbers<std::int32_t>(r)};
        case Code(NWDataType::LONG_ARRAY): return {NWDataType::LONG_ARRAY, ReadNumbers<std::int64_t>(r)};
        case Code(NWDataType::FLOAT_ARRAY): return {NWDataType::FLOAT_ARRAY, ReadNumbers<float>(r)};
        case Code(NWDataType::DOUBLE_ARRAY): return {NWDataType::DOUBLE_ARRAY, ReadNumbers<double>(r)};
        case Code(NWDataType::UTF_STRING_ARRAY): {
            // Each string has at least its 2-byte length, so two bytes per element is the lowest
            // possible need. The characters themselves are checked string by string as they are
            // read.
            const std::size_t n = ArrayCount(r, 2);
            std::vector<std::string> values;
            values.reserve(n);
            for (std::size_t i = 0; i < n; ++i) values.push_back(ShortString(r));
            return {NWDataType::UTF_STRING_ARRAY, std::move(values)};
        }
        case Code(NWDataType::NW_ARRAY): return {NWDataType::NW_ARRAY, ReadArrayBody(r, depth + 1)};
        case Code(NWDataType::NW_OBJECT): {
            // The object has to be decoded in full before its content can show whether it stands
            // for a class record. If it does, the cell becomes CLASS and the intermediate object
            // is dropped.
            std::shared_ptr<NWObject> object = ReadObjectBody(r, depth + 1);
            if (detail::IsClassRecord(*object)) return {NWDataType::CLASS, detail::ObjectToRecord(*object, depth + 1)};
            return {NWDataType::NW_OBJECT, std::move(object)};
        }
        case Code(NWDataType::TEXT): {
            const std::int32_t length = r.Number<std::int32_t>();
            if (length < 0) throw NWCodecError("Can't decode a TEXT of negative length: " + std::to_string(length));
            const std::uint8_t* p = r.TakeCounted(static_cast<std::size_t>(length), "a TEXT");
            return {NWDataType::TEXT, Engine::Utf8::Sanitize({reinterpret_cast<const char*>(p), static_cast<std::size_t>(length)})};
        }
        case Code(NWDataType::SBYTE): return {NWDataType::SBYTE, static_cast<std::int8_t>(r.Byte())};
        case Code(NWDataType::USHORT): return {NWDataType::USHORT, r.Number<std::uint16_t>()};
        case Code(NWDataType::UINT): return {NWDataType::UINT, r.Number<std::uint32_t>()};
        case Code(NWDataType::ULONG): return {NWDataType::ULONG, r.Number<std::uint64_t>()};
        case Code(NWDataType::SBYTE_ARRAY): return {NWDataType::SBYTE_ARRAY, ReadNumbers<std::int8_t>(r)};
        case Code(NWDataType::USHORT_ARRAY): return {NWDataType::USHORT_ARRAY, ReadNumbers<std::uint16_t>(r)};
        case Code(NWDataType::UINT_ARRAY): return {NWDataType::UINT_ARRAY, ReadNumbers<std::uint32_t>(r)};
        case Code(NWDataType::ULONG_ARRAY): return {NWDataType::ULONG_ARRAY, ReadNumbers<std::uint64_t>(r)};
        // CLASS has no case above, so a message that carries that code directly ends here like any
        // unknown code.
        default: throw NWCodecError("Unknow NWDataType ID: " + NWDataTypeText(code));
    }
}

[[gnu::always_inline]] inline NWDataWrapper ReadCell(Reader& r, int depth) {
    const int code = r.Byte();
    return ReadCellOf(code, r, depth);
}

// Expects the type byte to be already read and passed as `code`. Staying out of line keeps one
// shared copy of the large switch instead of expanding it at each place that needs a new cell.
[[gnu::noinline]] NWDataWrapper ReadFreshCell(int code, Reader& r, int depth) { return ReadCellOf(code, r, depth); }

// A string's bytes as text, into a kept string.
void AssignText(std::string& out, const std::uint8_t* p, std::size_t n) {
    // Well-formed text, the usual case, is copied into the string's existing storage. Only
    // ill-formed text goes through a temporary repaired string.
    if (Engine::Utf8::IsValid(p, n))
        out.assign(reinterpret_cast<const char*>(p), n);
    else
        out = Engine::Utf8::Sanitize({reinterpret_cast<const char*>(p), n});
}

template <typename T>
void ReadNumbersInto(Reader& r, std::vector<T>& values) {
    // The count is verified before the vector is touched, so the resize is bounded by the input.
    // Shrinking or refilling within the old capacity allocates nothing, and the loop replaces each
    // element that was kept.
    const std::size_t n = ArrayCount(r, sizeof(T));
    const std::uint8_t* p = r.Take(n * sizeof(T));
    values.resize(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = LoadBig<T>(p + i * sizeof(T));
}

std::shared_ptr<NWObject> ReadObjectBody(Reader& r, int depth) { return detail::BinaryDecoder::ReadObjectBody(r, depth); }

std::shared_ptr<NWArray> ReadArrayBody(Reader& r, int depth) {
    CheckDepth(depth, "decode");
    const std::int16_t count = r.Number<std::int16_t>();
    if (count < 0) throw NWCodecError("Can't decode NWArray. Size is negative: " + std::to_string(count));
    // One byte per element is the least an array can need, since a NULL_VALUE cell is its type
    // byte alone. Longer elements are checked as they are read.
    if (static_cast<std::size_t>(count) > r.Left())
        throw NWCodecError("Can't decode NWArray of " + std::to_string(count) + " element(s): only " + std::to_string(r.Left()) +
                           " byte(s) left");
    auto array = std::make_shared<NWArray>();
    array->Reserve(count);
    for (std::int16_t i = 0; i < count; ++i) array->Add(ReadCell(r, depth));
    return array;
}

// Checks shared by both top-level decoders; returns a reader past the type byte.
Reader Open(std::span<const std::uint8_t> bytes, bool compressed, NWDataType expected, const char* article) {
    // The shortest valid input has three bytes, a type byte and a 16-bit count of zero, so two
    // bytes or fewer can't hold even an empty object or array.
    if (bytes.size() <= 2)
        throw NWCodecError(std::string("Can't decode an ") + article +
                           ". Byte data is insufficient. Size: " + std::to_string(bytes.size()) + " byte(s)");
    if (compressed) throw std::runtime_error("Only raw bytes can be read from a compressed array.");
    Reader r(bytes.data(), bytes.size());
    const int found = r.Byte();
    if (found != Code(expected)) {
        // Objects name the found code in decimal, arrays by name where it has one.
        const std::string text = expected == NWDataType::NW_OBJECT ? std::to_string(found) : NWDataTypeText(found);
        throw NWCodecError("Invalid NWDataType. Expected: " + std::string(NWDataTypeName(Code(expected))) + ", found: " + text);
    }
    return r;
}

}  // namespace

namespace {

// The key count of an object body, checked against the bytes left.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowObjectCount(std::int16_t count, std::size_t left) {
    // Both faults share this function to keep the message building off the fast path. For 5 keys
    // it reports a need of at least 15 bytes.
    if (count < 0) throw NWCodecError("Can't decode NWObject. Size is negative: " + std::to_string(count));
    throw NWCodecError("Can't decode NWObject of " + std::to_string(count) + " key(s): needs at least " + std::to_string(count * 3) +
                       " byte(s), only " + std::to_string(left) + " left");
}

[[gnu::always_inline]] inline std::int16_t ObjectCount(Reader& r, int depth) {
    CheckDepth(depth, "decode");
    const std::int16_t count = r.Number<std::int16_t>();
    // Each entry takes at least a 2-byte key length and a type byte.
    if (count < 0 || static_cast<std::size_t>(count) * 3 > r.Left()) [[unlikely]]
        ThrowObjectCount(count, r.Left());
    return count;
}

// The next key; `replaced` holds it when its bytes were not well-formed UTF-8.
[[gnu::always_inline]] inline std::string_view ReadKey(Reader& r, std::string& replaced) {
    // The returned view points either into the input or into `replaced`, and the next call with
    // the same string may overwrite the latter. The key must therefore be stored before another
    // one is read. After a repair, its size may no longer equal `n`.
    const std::uint16_t n = r.Number<std::uint16_t>();
    const std::uint8_t* p = r.TakeCounted(n, "a key");
    std::string_view key(reinterpret_cast<const char*>(p), n);
    if (!Engine::Utf8::IsValid(p, n)) [[unlikely]] {
        replaced = Engine::Utf8::Sanitize(key);
        key = replaced;
    }
    return key;
}

}  // namespace

std::shared_ptr<NWObject> detail::BinaryDecoder::ReadObjectBody(Reader& r, int depth) {
    const std::int16_t count = ObjectCount(r, depth);
    auto object = std::make_shared<NWObject>();
    object->Reserve(count);
    // Each level has its own string: while a nested object is being read, the outer key may still
    // be a view into the outer `replaced`.
    std::string replaced;
    for (std::int16_t i = 0; i < count; ++i) {
        const std::string_view key = ReadKey(r, replaced);
        // The value's bytes directly follow the key, and the reader moves past them only when the
        // callback runs. PutBuilt must therefore call it once for each key, repeated keys
        // included, or the next key would be read from the wrong place.
        object->PutBuilt(key, [&r, depth] { return ReadCell(r, depth); });
    }
    return object;
}

void detail::BinaryDecoder::ReadObjectBodyInto(Reader& r, NWObject& into) {
    constexpr int depth = 1;
    try {
        const std::int16_t count = ObjectCount(r, depth);
        std::vector<NWEntry>& entries = into.entries;
        // The index and the key bits describe the previous contents, which are about to be
        // overwritten, so both are dropped before any entry changes.
        into.index.reset();
        into.keyBits = 0;
        std::string replaced;
        if (static_cast<std::size_t>(count) >= NWObject::kIndexedFrom) {
            // Large objects take the indexed put of a fresh decode.
            entries.clear();
            into.Reserve(count);
            for (std::int16_t i = 0; i < count; ++i) {
                const std::string_view key = ReadKey(r, replaced);
                into.PutBuilt(key, [&r] {
                    const int code = r.Byte();
                    return ReadFreshCell(code, r, depth);
                });
            }
            return;
        }
        // Small objects overwrite the kept entries in order, so that their strings and arrays keep their room.
        std::size_t used = 0;
        // `used` counts the entries written so far and `kept` those present; used <= kept ==
        // entries.size() holds throughout. Entries from `used` on are leftovers of the previous
        // message.
        std::size_t kept = entries.size();
        std::uint64_t keyBits = 0;
        for (std::int16_t i = 0; i < count; ++i) {
            const std::string_view key = ReadKey(r, replaced);
            const std::uint64_t bit = NWObject::KeyBit(key);
            // A clear bit proves that the key is new, because equal keys give the same bit, and
            // the search is skipped. A set bit may come from a different key, so IndexAmong
            // confirms it among the first `used` entries only, leaving out stale ones. For the
            // keys a, b, a the third finds index 0, rewrites that cell and leaves `used` at 2.
            if (keyBits & bit) [[unlikely]] {
                // A repeated key keeps its first place and takes the new value.
                if (const std::int32_t existing = into.IndexAmong(key, used); existing >= 0) {
                    ReadCellInto(r, entries[static_cast<std::size_t>(existing)].cell, depth);
                    continue;
                }
            }
            if (used < kept) [[likely]] {
                NWEntry& entry = entries[used];
                entry.key.Assign(key);
                ReadCellInto(r, entry.cell, depth);
            } else {
                entries.emplace_back(key, [&r] {
                    const int code = r.Byte();
                    return ReadFreshCell(code, r, depth);
                });
                // Past the old entries each new key appends, so `kept` follows the size. Otherwise
                // the final erase would compare with an outdated count.
                kept = entries.size();
            }
            ++used;
            keyBits |= bit;
        }
        into.keyBits = keyBits;
        // Removes what is left of a larger previous message: with 5 old entries and 3 new ones,
        // the last two go. This also drops places freed by repeated keys.
        if (used < kept) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(used), entries.end());
    } catch (...) {
        // A fault midway leaves new entries mixed with old ones, and perhaps a cell whose code was
        // changed before its value was read. Clearing the object keeps such a state from the
        // caller.
        into.Clear();
        throw;
    }
}

inline void detail::BinaryDecoder::ReadCellInto(Reader& r, NWDataWrapper& cell, int depth) {
    const int code = r.Byte();
    switch (code) {
        // From here on the cell's storage is reused wherever its value kind stays the same. The
        // wire rules must match ReadCellOf case by case, or the two decoding paths would give
        // different results for the same bytes.
        case Code(NWDataType::BOOL): Reuse<bool>(cell, code) = r.Byte() == 1; return;
        case Code(NWDataType::BYTE): Reuse<std::uint8_t>(cell, code) = r.Byte(); return;
        case Code(NWDataType::SBYTE): Reuse<std::int8_t>(cell, code) = static_cast<std::int8_t>(r.Byte()); return;
        case Code(NWDataType::SHORT): Reuse<std::int16_t>(cell, code) = r.Number<std::int16_t>(); return;
        case Code(NWDataType::USHORT): Reuse<std::uint16_t>(cell, code) = r.Number<std::uint16_t>(); return;
        case Code(NWDataType::INT): Reuse<std::int32_t>(cell, code) = r.Number<std::int32_t>(); return;
        case Code(NWDataType::UINT): Reuse<std::uint32_t>(cell, code) = r.Number<std::uint32_t>(); return;
        case Code(NWDataType::LONG): Reuse<std::int64_t>(cell, code) = r.Number<std::int64_t>(); return;
        case Code(NWDataType::ULONG): Reuse<std::uint64_t>(cell, code) = r.Number<std::uint64_t>(); return;
        case Code(NWDataType::FLOAT): Reuse<float>(cell, code) = r.Number<float>(); return;
        case Code(NWDataType::DOUBLE): Reuse<double>(cell, code) = r.Number<double>(); return;
        case Code(NWDataType::UTF_STRING): {
            const std::uint16_t n = r.Number<std::uint16_t>();
            AssignText(Reuse<std::string>(cell, code), r.TakeCounted(n, "a string"), n);
            return;
        }
        case Code(NWDataType::TEXT): {
            const std::int32_t length = r.Number<std::int32_t>();
            if (length < 0) throw NWCodecError("Can't decode a TEXT of negative length: " + std::to_string(length));
            const std::uint8_t* p = r.TakeCounted(static_cast<std::size_t>(length), "a TEXT");
            AssignText(Reuse<std::string>(cell, code), p, static_cast<std::size_t>(length));
            return;
        }
        case Code(NWDataType::BOOL_ARRAY): {
            const std::size_t n = ArrayCount(r, 1);
            const std::uint8_t* p = r.Take(n);
            std::vector<bool>& values = Reuse<std::vector<bool>>(cell, code);
            values.resize(n);
            for (std::size_t i = 0; i < n; ++i) values[i] = p[i] == 1;
            return;
        }
        case Code(NWDataType::SHORT_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::int16_t>>(cell, code)); return;
        case Code(NWDataType::INT_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::int32_t>>(cell, code)); return;
        case Code(NWDataType::LONG_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::int64_t>>(cell, code)); return;
        case Code(NWDataType::FLOAT_ARRAY): ReadNumbersInto(r, Reuse<std::vector<float>>(cell, code)); return;
        case Code(NWDataType::DOUBLE_ARRAY): ReadNumbersInto(r, Reuse<std::vector<double>>(cell, code)); return;
        case Code(NWDataType::SBYTE_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::int8_t>>(cell, code)); return;
        case Code(NWDataType::USHORT_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::uint16_t>>(cell, code)); return;
        case Code(NWDataType::UINT_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::uint32_t>>(cell, code)); return;
        case Code(NWDataType::ULONG_ARRAY): ReadNumbersInto(r, Reuse<std::vector<std::uint64_t>>(cell, code)); return;
        case Code(NWDataType::UTF_STRING_ARRAY): {
            const std::size_t n = ArrayCount(r, 2);
            std::vector<std::string>& values = Reuse<std::vector<std::string>>(cell, code);
            // Strings that survive the resize keep their own storage too, so an array of similar
            // texts decodes with few allocations.
            values.resize(n);
            for (std::string& value : values) {
                const std::uint16_t length = r.Number<std::uint16_t>();
                AssignText(value, r.TakeCounted(length, "a string"), length);
            }
            return;
        }
        // Takes NULL_VALUE, byte arrays, nested arrays and objects, and unknown codes, on which
        // ReadFreshCell throws.
        default:
            // Shared values may be held elsewhere, so they are new.
            cell = ReadFreshCell(code, r, depth);
            return;
    }
}

DefaultNWDataSerializer& DefaultNWDataSerializer::Instance() {
    // A function-local static is constructed on the first call, and the language guarantees that
    // this happens once even with several threads.
    static DefaultNWDataSerializer instance;
    return instance;
}

ByteArray DefaultNWDataSerializer::Object2Binary(const NWObject& object) const {
    Writer w;
    // Depth starts at 1, as it does in the decoders, so both directions count nesting levels
    // alike.
    WriteObject(w, object, 1);
    return ByteArray(w.Finish());
}

void DefaultNWDataSerializer::Object2Binary(const NWObject& object, std::vector<std::uint8_t>& out) const {
    Writer w(out);
    try {
        WriteObject(w, object, 1);
    } catch (...) {
        // The writer had enlarged the vector and partly filled it, so on failure it is emptied
        // rather than left with a broken message.
        out.clear();
        throw;
    }
    w.FinishInPlace();
}

ByteArray DefaultNWDataSerializer::Array2Binary(const NWArray& array) const {
    Writer w;
    WriteArray(w, array, 1);
    return ByteArray(w.Finish());
}

std::shared_ptr<NWObject> DefaultNWDataSerializer::Binary2Object(const ByteArray& data) const {
    // The reader refers to the bytes inside `data`, which stays alive for the whole call; the
    // decoded object holds its own copies.
    Reader r = Open(data.Bytes(), data.Compressed(), NWDataType::NW_OBJECT, "NWObject");
    return ReadObjectBody(r, 1);
}

void DefaultNWDataSerializer::Binary2Object(std::span<const std::uint8_t> data, NWObject& into) const {
    try {
        Reader r = Open(data, false, NWDataType::NW_OBJECT, "NWObject");
        detail::BinaryDecoder::ReadObjectBodyInto(r, into);
    } catch (...) {
        // Covers faults from Open as well, which come before the body decoder and its own cleanup.
        // Whatever goes wrong, `into` never keeps the previous message's entries.
        into.Clear();
        throw;
    }
}

std::shared_ptr<NWArray> DefaultNWDataSerializer::Binary2Array(const ByteArray& data) const {
    Reader r = Open(data.Bytes(), data.Compressed(), NWDataType::NW_ARRAY, "NWArray");
    return ReadArrayBody(r, 1);
}

}  // namespace TQNetwork::Protocol::Serialization
