#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace rt {

// A value holder that layout properties follow: each binding runs once at once and after every change.
template <typename T> class Bindable {
public:
    using Callback = std::function<void(const T&)>;

    Bindable() = default;
    explicit Bindable(T value) : value_(std::move(value)) {}
    Bindable(const Bindable&) = delete;
    Bindable& operator=(const Bindable&) = delete;

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    Bindable& operator=(const T& value) {
        set(value);
        return *this;
    }
    // Runs the bindings only when the value really changes.
    void set(const T& value) {
        if (value_ == value) return;
        value_ = value;
        notify();
    }

    // The binding ends when `context` is destroyed (null: lives as long as the holder).
    int bind(QObject* context, Callback callback) {
        const int id = ++lastId_;
        bindings_.push_back({id, context != nullptr, QPointer<QObject>(context), std::move(callback)});
        bindings_.back().callback(value_);
        return id;
    }
    int bind(Callback callback) { return bind(nullptr, std::move(callback)); }
    void unbind(int id) {
        std::erase_if(bindings_, [id](const Binding& b) { return b.id == id; });
    }
    std::size_t bindingCount() const { return bindings_.size(); }

private:
    struct Binding {
        int id;
        bool hasContext;
        QPointer<QObject> context;
        Callback callback;
    };

    void notify() {
        std::erase_if(bindings_, [](const Binding& b) { return b.hasContext && b.context.isNull(); });
        // A callback may bind or unbind; run over a snapshot of ids.
        std::vector<int> ids;
        for (const Binding& b : bindings_)
            ids.push_back(b.id);
        for (int id : ids) {
            for (const Binding& b : bindings_) {
                if (b.id != id) continue;
                if (!b.hasContext || !b.context.isNull()) {
                    Callback cb = b.callback;
                    cb(value_);
                }
                break;
            }
        }
    }

    T value_{};
    std::vector<Binding> bindings_;
    int lastId_ = 0;
};

} // namespace rt
