#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace shootout {

// The run's one source of random numbers: every draw yields 0 to 32767.
class RandomSource {
 public:
  static constexpr int kMax = 32767;
  virtual ~RandomSource() = default;
  virtual int draw() = 0;
  // Fills `out` with draws in order, as that many calls of draw() would.
  virtual void draw_into(std::span<int> out) {
    for (int& value : out) value = draw();
  }
};

// The generator of a real run: std::mt19937 seeded once with the seed's two
// halves folded together, each draw taking the low 15 bits of its next
// output. The engine is std::mt19937's own definition over 32-bit words
// (std::mt19937 keeps its words in uint_fast32_t, 64 bits here): the same
// numbers, from half the state.
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed);
  int draw() override { return static_cast<int>(engine_() & static_cast<unsigned>(kMax)); }
  void draw_into(std::span<int> out) override {
    for (int& value : out) value = draw();
  }

 private:
  using Engine =
      std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                   0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;
  static_assert(Engine::default_seed == std::mt19937::default_seed);
  Engine engine_;
};

}  // namespace shootout
