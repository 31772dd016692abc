/*
 * Runs HTTP transfers on one worker thread, which alone adds, drives and removes the curl handles.
 * Start and Cancel only queue work under mutex_ and wake the worker; Run takes both queues,
 * configures new handles with Setup, drops cancelled ones and lets curl make progress. A finished
 * transfer goes through Outcome, and its completion is posted to the main thread. The destructor
 * must stop and join the worker before it frees the multi handle.
 */
#include "engine/net/curl_transport.h"

#include <curl/curl.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/main_thread.h"

namespace Engine::Net {

// Everything one transfer needs for its whole life. curl holds raw pointers to body, headers,
// headerList and the request body, so a Job must stay at one address until its handle is removed.
struct CurlTransport::Job {
  RequestId id = 0;
  RequestSpec spec;
  Completion complete;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string body;
  HeaderList headers;

  // The easy handle goes first because it still refers to the header list, which curl does not
  // copy.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }
};

namespace {

// Returning any other count than was offered makes curl abort with CURLE_WRITE_ERROR. A body
// arrives in several pieces, hence the append.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // curl passes header lines with their line ending, so the back is trimmed of more characters
  // than the front.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Keeps the headers of the last response only (redirects and interim answers start anew).
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<HeaderList*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Splitting at the first colon keeps later ones in the value: "Host: a:80" gives "Host" and
    // "a:80". The blank line that ends the headers has no colon and is skipped.
    std::string name(Trim(line.substr(0, colon)));
    std::string value(Trim(line.substr(colon + 1)));
    // Repeated headers are joined in order of arrival: "Vary: Accept" followed by "vary: Origin"
    // leaves one entry, "vary" with "Accept, Origin".
    if (const std::string* existing = FindHeader(headers, name))
      SetHeader(headers, name, *existing + ", " + value);
    else
      headers.emplace_back(std::move(name), std::move(value));
  }
  return size * count;
}

// Groups curl's codes under the engine's fixed texts. Only trouble with bytes that did arrive
// counts as a data processing failure; a code without a case keeps curl's own description.
TransportResult MapFailure(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return TransportResult::ConnectionFailure(ErrorText::kTimeout);
    case CURLE_TOO_MANY_REDIRECTS: return TransportResult::ConnectionFailure(ErrorText::kTooManyRedirects);
    case CURLE_COULDNT_CONNECT: return TransportResult::ConnectionFailure(ErrorText::kCannotConnect);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return TransportResult::ConnectionFailure(ErrorText::kCannotResolve);
    case CURLE_GOT_NOTHING: return TransportResult::ConnectionFailure(ErrorText::kNoData);
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return TransportResult::ConnectionFailure(ErrorText::kReceiveFailed);
    case CURLE_SEND_ERROR: return TransportResult::ConnectionFailure(ErrorText::kSendFailed);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return TransportResult::ConnectionFailure(ErrorText::kSecureConnection);
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return TransportResult::ConnectionFailure(ErrorText::kMalformedUrl);
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR: return TransportResult::DataProcessingFailure("Failed to process the received data");
    default: return TransportResult::ConnectionFailure(curl_easy_strerror(code));
  }
}

// Translates the request into curl options. The list is a reference so that the Job ends up owning
// the head that curl_slist_append returns.
void Setup(const RequestSpec& spec, CURL* easy, curl_slist*& list, std::string* body, HeaderList* headers) {
  curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // The first URL may name a local file, but a redirect sent by a server may not lead to one.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Signals act on the whole process, so curl must not use them for timeouts on a worker thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // Following stays on even with a limit of 0, so the first redirect then fails with
  // CURLE_TOO_MANY_REDIRECTS instead of being returned as a response.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(spec.redirectLimit));
  if (spec.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(spec.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, body);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, headers);

  const std::string& method = spec.method;
  if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else if (method != "GET" || spec.body) {
    // Setting POSTFIELDS below turns a request into a POST, so a GET with a body, like PUT or
    // DELETE, needs its verb stated explicitly.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  if (spec.body || method == "POST") {
    // curl reads the body from the job's own copy of the request, which outlives the transfer.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body ? spec.body->size() : 0));
    // A POST without a body still needs a non-null pointer, or curl would try to read the data
    // through its read callback.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body ? spec.body->data() : "");
  }

  for (const auto& [name, value] : spec.headers) {
    // "Name;" is curl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  // No content type the caller did not set, and no "Expect: 100-continue" round trip.
  if (!FindHeader(spec.headers, "Content-Type")) list = curl_slist_append(list, "Content-Type:");
  if (!FindHeader(spec.headers, "Expect")) list = curl_slist_append(list, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
}

// An HTTP error status is still CURLE_OK for curl, so a 404 passes through Response, which marks
// it as a protocol error. Body and headers are moved out of the job; after a transfer failure a
// partial body is discarded.
TransportResult Outcome(CURLcode code, CURL* easy, std::string& body, HeaderList& headers, const RequestSpec& spec) {
  if (code != CURLE_OK) return MapFailure(code);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // A file:// answer carries no status; it is read as a plain success.
  if (status == 0 && spec.url.starts_with("file:")) status = 200;
  return TransportResult::Response(status, std::move(body), std::move(headers));
}

}  // namespace

CurlTransport::CurlTransport() {
  static std::once_flag once;
  // Global setup belongs to the process, so later transports must not repeat it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  // The thread starts last because Run reads multi_ at once.
  worker_ = std::thread([this] { Run(); });
}

CurlTransport::~CurlTransport() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // The wakeup ends a poll in progress, and the join ensures that Run has detached its handles
  // before the multi handle is freed.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Start(RequestId id, const RequestSpec& spec, Completion complete) {
  auto job = std::make_unique<Job>();
  job->id = id;
  // The request is copied because the caller's reference need not outlast this call.
  job->spec = spec;
  job->complete = std::move(complete);
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  // curl_multi_wakeup is the one multi function that may be called while another thread is using
  // the handle.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Cancel(RequestId id) {
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::unordered_map<RequestId, std::unique_ptr<Job>> active;
  // Moves the completion out of the job, so the posted call no longer depends on it and the job
  // can be destroyed right away.
  auto post = [](Job& job, TransportResult result) {
    MainThread::Post([complete = std::move(job.complete), result = std::move(result)]() mutable {
      complete(std::move(result));
    });
  };
  // Ignores ids that are not active, such as a cancel that arrives after its transfer has
  // finished. The handle leaves the multi handle before the Job destructor frees it.
  auto drop = [&](RequestId id) {
    auto it = active.find(id);
    if (it == active.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    active.erase(it);
  };

  for (;;) {
    std::vector<std::unique_ptr<Job>> incoming;
    std::vector<RequestId> cancelled;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // Both queues are taken under one lock, so a cancel is not seen before the start it belongs
      // to. Swapping keeps the lock short, and callers do not wait for network work.
      incoming.swap(incoming_);
      cancelled.swap(cancelled_);
    }
    for (auto& job : incoming) {
      job->easy = curl_easy_init();
      if (!job->easy) {
        post(*job, TransportResult::ConnectionFailure("Failed to create the request"));
        continue;
      }
      Setup(job->spec, job->easy, job->headerList, &job->body, &job->headers);
      // The raw pointer stays valid when the unique_ptr moves into the map, because the Job itself
      // does not move.
      curl_easy_setopt(job->easy, CURLOPT_PRIVATE, job.get());
      curl_multi_add_handle(multi, job->easy);
      const RequestId id = job->id;
      active.emplace(id, std::move(job));
    }
    // Cancels come after the additions, so a request started and cancelled within one lap is
    // removed before curl_multi_perform runs.
    for (RequestId id : cancelled) drop(id);

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
      // The result must be read and posted before drop, which destroys the job and invalidates
      // msg.
      post(*job, Outcome(msg->data.result, job->easy, job->body, job->headers, job->spec));
      drop(job->id);
    }
    // One second is only the upper limit: socket activity or a wakeup ends the wait early, and a
    // wakeup sent before the poll begins is not lost.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Detaches what is still in flight, without calling completions, before the map destroys the
  // jobs.
  for (auto& [id, job] : active) curl_multi_remove_handle(multi, job->easy);
}

}  // namespace Engine::Net
