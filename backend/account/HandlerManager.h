#pragma once
// A registry of one platform handler per façade: the installed handler, else a default one.
#include <memory>

namespace Vexor::Base {

/// The handler registry of the façade TMain: operations go to the installed TInterface, or to
/// the TDefault made when the type is first used.
template <typename TMain, typename TInterface, typename TDefault>
class HandlerManager {
public:
    /// The handler used when none is installed.
    static const std::shared_ptr<TInterface>& DefaultHandler() {
        static const std::shared_ptr<TInterface> handler = std::make_shared<TDefault>();
        return handler;
    }
    /// The installed handler, else the default one (a shared reference, so that a handler replaced
    /// during one of its own calls lives until that call ends).
    static std::shared_ptr<TInterface> CurrentHandler() { return _handler ? _handler : DefaultHandler(); }
    /// Installs a handler (nullptr: back to the default).
    static void SetHandler(std::shared_ptr<TInterface> handler) { _handler = std::move(handler); }
    /// The façade's instance, made on first request.
    static TMain& Instance() {
        static TMain instance;
        return instance;
    }

protected:
    static inline std::shared_ptr<TInterface> _handler;
};

}  // namespace Vexor::Base
