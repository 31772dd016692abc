#pragma once
// ProjectURL: the web addresses the account screens open, from the editor-authored asset
// "VelmoConnectResources/ProjectURLs", loaded on first use and kept for the run. Every address
// is empty unless the asset gives it.
#include <string>

#include "engine/io/editor_asset.h"

namespace Velmo::Connect {

class ProjectURL : public Engine::EditorAsset {
 public:
  static constexpr const char* FILENAME = "ProjectURLs";

  static const ProjectURL& Instance();

  const std::string& Confidentiality() const { return confidentiality; }
  const std::string& TermOfUse() const { return termOfUse; }
  const std::string& FAQ() const { return faq; }
  const std::string& AppLink() const { return appLink; }
  const std::string& Contact() const { return contact; }

  void Read(const Engine::AssetReader& r) override;

  std::string confidentiality, termOfUse, faq, appLink, contact;
};

}  // namespace Velmo::Connect
