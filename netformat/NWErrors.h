#pragma once
// The errors of the binary object library: its own three and the kinds of misuse it reports.
#include <stdexcept>
#include <string>
#include <vector>

namespace TQNetwork::Exceptions {

/// Misuse of the object model, and dump errors.
class NWError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Encoding and decoding errors: every fault found in bytes received from a peer is one.
class NWCodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A validation failure with the list of what failed.
class NWValidationError : public std::runtime_error {
public:
    /// Keeps a copy of `errors`.
    NWValidationError(const std::string& message, std::vector<std::string> errors)
        : std::runtime_error(message), errors(std::move(errors)) {}
    /// What failed, one text each.
    const std::vector<std::string>& Errors() const { return errors; }

private:
    std::vector<std::string> errors;
};

/// A value read or written as a kind it is not.
class TypeMismatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A scalar read from a cell that holds no value, or an absent value that must be written.
class MissingValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An index outside an array or a read past the end of a byte buffer.
class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A key that a read requires and the object does not hold.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A number or count that does not fit where it goes.
class NumericOverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

/// An operation that a kind of object does not offer.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// An operation called in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A text or string that is not in the form it must have.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace TQNetwork::Exceptions
