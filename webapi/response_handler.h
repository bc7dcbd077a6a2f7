#pragma once

#include "webapi/request.h"
#include "webapi/response.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

namespace ztcb {

/// Where the response to a request goes: called at most once, on the GUI thread, never before the sending call has
/// returned. Usually written `{this, &MyClass::onReply}`. Destroying the receiver cancels the request.
class ResponseHandler
{
public:
    using Callback = std::function<void(const Request&, const Response&)>;

    /// Discards the response.
    ResponseHandler() = default;

    /// Is tied to no object's life.
    explicit ResponseHandler(Callback callback)
        : m_callback(std::move(callback))
    {}

    /// `function` is a member function of the receiver or, as in `connect`, a callable with the receiver as context.
    template <typename Receiver, typename Function>
    ResponseHandler(Receiver* receiver, Function function)
        : m_bound(true)
        , m_receiver(receiver)
    {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            m_callback = [receiver, function](const Request& request, const Response& response) {
                (receiver->*function)(request, response);
            };
        } else {
            m_callback = std::move(function);
        }
    }

    QObject* receiver() const { return m_receiver; }
    bool isReceiverGone() const { return m_bound && !m_receiver; }

    void operator()(const Request& request, const Response& response) const
    {
        if (m_callback && !isReceiverGone())
            m_callback(request, response);
    }

private:
    bool m_bound = false;
    QPointer<QObject> m_receiver;
    Callback m_callback;
};

} // namespace ztcb
