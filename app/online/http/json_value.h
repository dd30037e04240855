// Reads a JSON text as any JSON value (Qt's document parser takes only arrays and objects at the
// top), so that valid JSON that is not an object can be told apart from text that is no JSON.
#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <stdexcept>

namespace qv {

// The text is not JSON; what() says why.
class JsonDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one value of `text`; throws JsonDecodeError when it is not exactly one JSON value.
QJsonValue parseJsonValue(const QByteArray& text);

}  // namespace qv
