/*
 * Keeps a set of input states as a 36-bit mask, with one bit per enumerator value and the set
 * operations the input component needs for held and newly pressed states.
 */
#pragma once

#include <bitset>
#include <cstdint>

namespace zabblo {

// The 36 states an input component reports, in the component's own order:
// the four directions, then buttons 1 to 32.
enum class TDXInputState : std::uint8_t {
    isUp,
    isDown,
    isLeft,
    isRight,
    isButton1,
    isButton2,
    isButton3,
    isButton4,
    isButton5,
    isButton6,
    isButton7,
    isButton8,
    isButton9,
    // Buttons 10 to 31 have no names of their own. The explicit value puts button 32 at 35, the
    // last bit of the set.
    isButton32 = isButton1 + 31,
};

inline constexpr int kInputStateCount = 36;

// Button n (1 to 32) as a state.
constexpr TDXInputState InputButton(int n) {
    // Button 9 gives 4 + 9 - 1 = 12, the value of isButton9.
    return static_cast<TDXInputState>(static_cast<int>(TDXInputState::isButton1) + n - 1);
}

class TDXInputStates {
public:
    bool Contains(TDXInputState state) const { return bits_.test(Index(state)); }
    void Include(TDXInputState state) { bits_.set(Index(state)); }
    void Exclude(TDXInputState state) { bits_.reset(Index(state)); }
    bool Empty() const { return bits_.none(); }
    // Set difference: the states in this set that other does not have.
    TDXInputStates Without(const TDXInputStates& other) const {
        TDXInputStates result;
        result.bits_ = bits_ & ~other.bits_;
        return result;
    }
    TDXInputStates& operator|=(const TDXInputStates& other) {
        bits_ |= other.bits_;
        return *this;
    }
    bool operator==(const TDXInputStates&) const = default;

private:
    // The enumerator's value is its bit position.
    static std::size_t Index(TDXInputState state) { return static_cast<std::size_t>(state); }
    std::bitset<kInputStateCount> bits_;
};

} // namespace zabblo
