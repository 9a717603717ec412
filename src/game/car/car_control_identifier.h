#pragma once
// The kind of driver at a race car's wheel.
enum class CarControlIdentifier { Player = 0, Bot = 1 };
