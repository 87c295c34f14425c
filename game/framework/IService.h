#pragma once
// A framework service that is set up once by start-up.
namespace Velmora {

class IService {
 public:
  virtual ~IService() = default;
  virtual void Initialize() = 0;
};

}  // namespace Velmora
