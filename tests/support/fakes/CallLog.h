#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace fakes {

// The calls every fake service received, in order, written as `service.method(arg, ...)`.
class CallLog {
public:
    using Ptr = std::shared_ptr<CallLog>;

    void add(const QString& call) { calls_.push_back(call); }
    // The calls since the last take(), then forgets them.
    QStringList take() {
        QStringList out = calls_;
        calls_.clear();
        return out;
    }
    const QStringList& all() const { return calls_; }

    // A text argument: double quotes with \" \\ \r \n escaped.
    static QString quote(const QString& text);
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

private:
    QStringList calls_;
};

} // namespace fakes
