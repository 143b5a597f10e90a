#pragma once
// The player's money and trucks: every credit, payment and truck grant goes
// through here. The values themselves stay in DataGame's shared state (its
// `Result` and `Carro1Float` ... `Carro15Float`, read by the scenes, the
// dump and the QA scripts); this is the one place that changes them and the
// one writer of their keys ("Dinheiro", "Carro1" ... "Carro15", "ChaveKey"),
// written when a value changes. A change made around it (a QA `set`, a test)
// is noticed and saved at the start of the next frame. Each credit and
// payment goes to the log's info lines with its reason.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Event.hpp"

namespace boleia {

class Engine;

class Wallet {
 public:
  explicit Wallet(Engine& engine);
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;

  // The engine's wallet, made on first use.
  static Wallet& of(Engine& engine);

  float balance() const;
  // Balance >= price, compared as 32-bit floats.
  bool canPay(float price) const;

  // Adds `amount` (trip payments, rewards, bonuses).
  void credit(float amount, std::string_view reason);
  // Takes `price` when the balance covers it; otherwise changes nothing,
  // logs the refusal and answers false.
  bool pay(float price, std::string_view reason);
  // Takes `price` whatever the balance, which may go below zero: the toll
  // and the emergency refills work this way.
  void charge(float price, std::string_view reason);
  // Sets the balance (the creator code pins it); logged only when it moves.
  void setBalance(float value, std::string_view reason);

  // Trucks 1 to 15; owned means an ownership value of exactly 1.0.
  bool owns(int truck) const;
  // Marks the truck owned; false when it already was.
  bool grant(int truck, std::string_view reason);
  enum class Purchase { Bought, Refused, AlreadyOwned };
  // Ownership first, then the balance, both at the moment of the call, so a
  // second press on a truck just bought takes nothing.
  Purchase buyTruck(int truck, float price, std::string_view reason);

  // Called after every change of the balance, the trucks or the code marker
  // (the money displays listen).
  ListenerList<>& changed() { return changed_; }

  // DataGame has read the saved values: they are what the store holds.
  void loaded();
  // Writes the values that differ from what was last saved (quit, pause).
  void save();

 private:
  struct Saved {
    float balance = 0;
    std::array<float, 15> trucks{};
    float chaveKey = 0;
  };
  static Saved current();
  // Saves what moved and tells the listeners; false when nothing moved.
  bool settle();
  void logMoney(char sign, float amount, std::string_view reason);

  Engine& engine_;
  Saved saved_;
  bool keysMade_ = false;
  ListenerList<> changed_;
  std::string line_;  // the log line being written
};

}  // namespace boleia
