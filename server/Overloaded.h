#pragma once

namespace social {

// One visitor for std::visit made of one lambda per alternative.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

}  // namespace social
