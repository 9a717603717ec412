#pragma once
// Which wheels of a car the motor drives.
enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
