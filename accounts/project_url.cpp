/*
 * Loads the asset that holds the web addresses and reads its five keys into the fields;
 * RejectUnread comes last, once each known key has been asked for.
 */
#include "accounts/project_url.h"

#include "services/accounts/velmo_connect.h"

namespace Velmo::Connect {

const ProjectURL& ProjectURL::Instance() {
  return *Engine::EditorAssets::Load<ProjectURL>(std::string(VelmoConnect::CONNECT_RESOURCES_FOLDER_NAME) + "/" + FILENAME);
}

void ProjectURL::Read(const Engine::AssetReader& r) {
  r.Get("confidentiality", confidentiality);
  r.Get("termOfUse", termOfUse);
  r.Get("faq", faq);
  r.Get("appLink", appLink);
  r.Get("contact", contact);
  r.RejectUnread();
}

}  // namespace Velmo::Connect
