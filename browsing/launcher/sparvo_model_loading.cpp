/*
 * Fills a drawing with its models along two paths that the caller has to chain, since a local miss
 * does not start a request. LoadModelsFromCache works synchronously and returns whether a source
 * succeeded, while LoadModelsFromServer passes through LoadFromServer and FetchModelsFromServer
 * and answers by callback. Both paths apply a package to the same shared drawing, and one that
 * came from the server is then stored where the local path reads it next time.
 */
#include "browsing/launcher/sparvo_model_loading.h"

#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "foundation/images/data_api.h"
#include "foundation/network/velmo_network.h"

namespace Velmo::Sparvo {

using Network::VelmoNetwork;
using Network::VelmoNetworkError;

// A drawing without levels counts as loaded once its own model is there, while a single level
// lacking its steps makes the whole answer false.
bool SparvoModelLoading::HasModelsInMemory(const std::shared_ptr<Drawing>& drawing) {
  if (!drawing->Model()) return false;
  for (const auto& level : drawing->ByNumbers())
    if (!level->Steps()) return false;
  return true;
}

bool SparvoModelLoading::LoadModelsFromCache(const std::shared_ptr<Drawing>& drawing) {
  if (HasModelsInMemory(drawing)) return true;
  // The short circuit means the cache file is read only when the offline data is absent or could
  // not be applied.
  return LoadFromJson(drawing) || LoadFromCache(drawing);
}

bool SparvoModelLoading::LoadFromJson(const std::shared_ptr<Drawing>& drawing) {
  const auto* data = OfflineDrawingsData::GetData(drawing->id);
  return data && SerializedModels::ApplyOn(drawing, "json", data->DrawingModel, data->ByNumbersData);
}

bool SparvoModelLoading::LoadFromCache(const std::shared_ptr<Drawing>& drawing) {
  SerializedModels models;
  // A miss leaves here before the touch or the deletion below, which both assume a package was
  // read.
  if (!GetModelsFromCache(drawing->id, models)) return false;
  if (models.ApplyOn(drawing, "cache")) {
    UpdateModelsInCache(drawing->id);
    return true;
  }
  // Deleting the package makes a later attempt miss instead of failing on the same content again.
  InvalidateModelsInCache(drawing->id);
  return false;
}

bool SparvoModelLoading::GetModelsFromCache(const std::string& drawingId, SerializedModels& models) {
  auto read = SerializedModels::ReadCache(drawingId);
  if (!read) return false;
  models = std::move(*read);
  return true;
}

void SparvoModelLoading::UpdateModelsInCache(const std::string& drawingId) { SerializedModels::MarkCacheUsed(drawingId); }

void SparvoModelLoading::InvalidateModelsInCache(const std::string& drawingId) { SerializedModels::DeleteCache(drawingId); }

bool SparvoModelLoading::CacheModels(const std::string& drawingId, const SerializedModels& models) {
  return SerializedModels::WriteCache(drawingId, models);
}

void SparvoModelLoading::LoadModelsFromServer(const std::shared_ptr<Drawing>& drawing, std::function<void()> onSuccess,
                                              std::function<void(ResultMessage)> onFail) {
  LoadFromServer(drawing, [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](std::optional<ResultMessage> error) {
    if (!error) {
      if (onSuccess) onSuccess();
    } else if (onFail) {
      onFail(*error);
    }
  });
}

void SparvoModelLoading::LoadFromServer(const std::shared_ptr<Drawing>& drawing, LoadCallback callback) {
  // The lambda holds the shared pointer, so the drawing outlives the request even if the screen
  // that asked is gone.
  FetchModelsFromServer(drawing->id, [drawing, callback = std::move(callback)](
                                         const SerializedModels* package, std::optional<VelmoNetworkError> error) {
    std::optional<ResultMessage> outcome;
    // The error has to be tested first: the package is null on failure and is dereferenced in the
    // next branch.
    if (error) {
      outcome = ResultMessageExtensions::ToResultMessage(*error);
    } else if (package->ApplyOn(drawing, "server")) {
      // Writing comes after a successful apply, so a package that does not fit the drawing never
      // reaches the cache.
      CacheModels(drawing->id, *package);  // a file that cannot be written still leaves the artwork playable
    } else {
      outcome = ResultMessage::ERROR_UNKNOWN_RETRY;
    }
    if (callback) callback(outcome);
  });
}

void SparvoModelLoading::FetchModelsFromServer(const std::string& drawingId, FetchCallback onLoaded) {
  if (!Engine::Files::IsSingleToken(drawingId)) {
    Engine::Debug::LogError("Not a drawing id: `" + drawingId + "`. No model request.");
    if (onLoaded) onLoaded(nullptr, VelmoNetworkError::Unknown);
    return;
  }
  VelmoNetwork::Get<SerializedModels>(DataAPI::GetModelURL(drawingId),
                                      [onLoaded = std::move(onLoaded)](const Network::ServerResponseData<SerializedModels>& r) {
                                        if (!onLoaded) return;
                                        // The package is handed over as a pointer to the
                                        // response's data, so a receiver must copy whatever it
                                        // wants to keep.
                                        if (r.Result == Network::ResponseResult::Success)
                                          onLoaded(&r.ExpectData(), std::nullopt);
                                        else
                                          onLoaded(nullptr, r.Error);
                                      });
}

}  // namespace Velmo::Sparvo
