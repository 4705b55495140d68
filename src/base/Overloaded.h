#pragma once

namespace nimbrel {

// One visitor from several lambdas, for std::visit over a variant's cases.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace nimbrel
