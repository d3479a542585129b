// The visitor of std::visit that takes one function per alternative, so that an alternative with
// no function does not compile.
#pragma once

namespace mcrecipe {

template <typename... Functions>
struct Overloaded : Functions... {
  using Functions::operator()...;
};
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

}  // namespace mcrecipe
