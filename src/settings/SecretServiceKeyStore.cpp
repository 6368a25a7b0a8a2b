// libsecret first: its GLib headers use names that Qt defines as macros.
#include <libsecret/secret.h>

#include "SecretServiceKeyStore.h"

#include <sodium.h>

#include <mutex>

namespace {

const SecretSchema* PasswordKeySchema()
{
    static const SecretSchema schema = {
        "org.larkspur.MailChecker.PasswordKey",
        SECRET_SCHEMA_NONE,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// The same attribute without the schema's name: while its collection is
// locked, gnome-keyring reports an item's schema as the generic one, so a
// search by name would miss the key of a keyring that starts locked (and
// the program would take it for a keyring without one). Items stored by
// any earlier version carry the attribute as well.
const SecretSchema* PasswordKeySearchSchema()
{
    static const SecretSchema schema = {
        "org.larkspur.MailChecker.PasswordKey",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

const char kPurpose[] = "config.dat password";

std::optional<SecretKey> KeyFromHex(const char* hex)
{
    SecretKey key;
    std::size_t length = 0;
    if (key.valid() && sodium_hex2bin(key.data(), SecretKey::kSize, hex, strlen(hex), nullptr, &length, nullptr) == 0
        && length == SecretKey::kSize)
        return key;
    return std::nullopt;
}

std::optional<SecretKey> KeyOfItem(SecretItem* item)
{
    SecretValue* value = secret_item_get_secret(item);
    if (!value)
        return std::nullopt;
    const gchar* hex = secret_value_get_text(value);
    std::optional<SecretKey> key = hex ? KeyFromHex(hex) : std::nullopt;
    secret_value_unref(value);  // wipes the text
    return key;
}

void DropError(GError*& error)
{
    if (error)
        g_error_free(error);
    error = nullptr;
}

// What the keyring holds of the key.
struct Lookup {
    std::optional<SecretKey> key;
    bool serviceAnswered = false;
    bool keyHeldLocked = false;  // an item holds it that stayed locked
};

// A connection of the call's own, not libsecret's shared one: a keyring that
// was restarted during the run answers under a new name and session. Null
// where no Secret Service answers.
SecretService* OpenService(GCancellable* cancellable)
{
    GError* error = nullptr;
    SecretService* service = secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION,
                                                      cancellable, &error);
    DropError(error);
    return service;
}

// A prompt of the keyring waited on: until the user answers it, the
// keyring leaves the bus, or the question is withdrawn.
struct PromptWait {
    GMainLoop* loop = nullptr;
    bool answered = false;  // Completed came, not dismissed
};

void OnPromptCompleted(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                       gpointer data)
{
    auto* wait = static_cast<PromptWait*>(data);
    gboolean dismissed = TRUE;
    GVariant* result = nullptr;
    g_variant_get(parameters, "(bv)", &dismissed, &result);
    if (result)
        g_variant_unref(result);
    wait->answered = !dismissed;
    g_main_loop_quit(wait->loop);
}

void OnKeyringOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer data)
{
    const gchar* newOwner = nullptr;
    g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &newOwner);
    if (!newOwner || !*newOwner)
        g_main_loop_quit(static_cast<PromptWait*>(data)->loop);  // gone: nobody answers
}

void OnPromptWithdrawn(GCancellable*, gpointer data)
{
    g_main_loop_quit(static_cast<PromptWait*>(data)->loop);
}

// The locked items unlocked through the keyring's prompt, which is waited
// on as long as it stays. Done by hand rather than by libsecret's unlock:
// a prompt whose keyring leaves the bus leaves that one waiting for good
// (and raising a GLib critical), where this ends it as not answered.
// false where the items were not unlocked (declined, not answered, withdrawn).
bool UnlockItems(SecretService* service, GList* items, GCancellable* cancellable)
{
    GDBusConnection* connection = g_dbus_proxy_get_connection(G_DBUS_PROXY(service));
    gchar* owner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(service));
    if (!owner)
        return false;
    GVariantBuilder paths;
    g_variant_builder_init(&paths, G_VARIANT_TYPE("ao"));
    for (GList* item = items; item; item = item->next)
        g_variant_builder_add(&paths, "o", g_dbus_proxy_get_object_path(G_DBUS_PROXY(item->data)));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, owner, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Unlock",
        g_variant_new("(ao)", &paths), G_VARIANT_TYPE("(aoo)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable, &error);
    DropError(error);
    if (!reply) {
        g_free(owner);
        return false;
    }
    GVariant* unlocked = nullptr;
    const gchar* prompt = nullptr;
    g_variant_get(reply, "(@ao&o)", &unlocked, &prompt);
    const bool needsPrompt = g_strcmp0(prompt, "/") != 0;
    bool done = !needsPrompt && g_variant_n_children(unlocked) > 0;
    if (needsPrompt) {
        // The prompt's signals come to this thread's own loop.
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        PromptWait wait{g_main_loop_new(context, FALSE)};
        const guint completed = g_dbus_connection_signal_subscribe(
            connection, owner, "org.freedesktop.Secret.Prompt", "Completed", prompt, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            OnPromptCompleted, &wait, nullptr);
        const guint ownerChanged = g_dbus_connection_signal_subscribe(
            connection, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
            owner, G_DBUS_SIGNAL_FLAGS_NONE, OnKeyringOwnerChanged, &wait, nullptr);
        const gulong withdrawn = g_cancellable_connect(cancellable, G_CALLBACK(OnPromptWithdrawn), &wait, nullptr);
        GVariant* shown = g_dbus_connection_call_sync(connection, owner, prompt, "org.freedesktop.Secret.Prompt",
                                                      "Prompt", g_variant_new("(s)", ""), nullptr,
                                                      G_DBUS_CALL_FLAGS_NONE, -1, cancellable, &error);
        DropError(error);
        if (shown) {
            g_variant_unref(shown);
            if (!g_cancellable_is_cancelled(cancellable))
                g_main_loop_run(wait.loop);
        }
        g_cancellable_disconnect(cancellable, withdrawn);
        if (g_cancellable_is_cancelled(cancellable)) {
            // Withdrawn: the prompt goes from the desktop with the question.
            GVariant* dismissed = g_dbus_connection_call_sync(connection, owner, prompt,
                                                              "org.freedesktop.Secret.Prompt", "Dismiss", nullptr,
                                                              nullptr, G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
            if (dismissed)
                g_variant_unref(dismissed);
        }
        g_dbus_connection_signal_unsubscribe(connection, completed);
        g_dbus_connection_signal_unsubscribe(connection, ownerChanged);
        g_main_loop_unref(wait.loop);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
        done = wait.answered;
    }
    g_variant_unref(unlocked);
    g_variant_unref(reply);
    g_free(owner);
    return done;
}

// The key's items, read where unlocked; with `unlock`, locked ones are
// unlocked first (the keyring's prompt, waited on as long as it stays).
Lookup Search(SecretService* service, bool unlock, GCancellable* cancellable)
{
    Lookup result;
    GError* error = nullptr;
    GHashTable* attributes = secret_attributes_build(PasswordKeySearchSchema(), "purpose", kPurpose, nullptr);
    GList* items = secret_service_search_sync(service, PasswordKeySearchSchema(), attributes,
                                              SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
                                              cancellable, &error);
    g_hash_table_unref(attributes);
    result.serviceAnswered = !error;
    DropError(error);

    GList* locked = nullptr;
    for (GList* item = items; item && !result.key; item = item->next) {
        if (secret_item_get_locked(SECRET_ITEM(item->data)))
            locked = g_list_append(locked, item->data);
        else if (std::optional<SecretKey> key = KeyOfItem(SECRET_ITEM(item->data)))
            result.key.emplace(std::move(*key));
    }
    if (!result.key && locked && unlock && UnlockItems(service, locked, cancellable)) {
        // Read again, now that they are unlocked.
        Lookup again = Search(service, false, cancellable);
        if (again.key)
            result.key.emplace(std::move(*again.key));
    }
    result.keyHeldLocked = !result.key && locked;
    g_list_free(locked);
    g_list_free_full(items, g_object_unref);
    return result;
}

// A new key kept in the default collection. Where the user has no keyring
// yet, the desktop asks for a new one's password here; the answer may take
// as long as the user takes.
std::optional<SecretKey> StoreNewKey(SecretService* service, GCancellable* cancellable)
{
    SecretKey key = SecretKey::Random();
    if (!key.valid())
        return std::nullopt;
    char hex[SecretKey::kSize * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, key.data(), SecretKey::kSize);
    SecretValue* value = secret_value_new(hex, -1, "text/plain");
    sodium_memzero(hex, sizeof hex);
    GHashTable* attributes = secret_attributes_build(PasswordKeySchema(), "purpose", kPurpose, nullptr);
    GError* error = nullptr;
    const gboolean stored = secret_service_store_sync(service, PasswordKeySchema(), attributes,
                                                      SECRET_COLLECTION_DEFAULT, "Larkspur Mail Checker password key",
                                                      value, cancellable, &error);
    secret_value_unref(value);  // wipes its copy
    g_hash_table_unref(attributes);
    DropError(error);
    if (!stored)
        return std::nullopt;
    return key;
}

}  // namespace

// The cancellable that the calls under way share; cancelling it replaces it,
// so that later calls may ask again.
class SecretServiceKeyStore::Calls {
public:
    Calls()
        : m_current(g_cancellable_new())
    {
    }
    ~Calls() { g_object_unref(m_current); }

    // A reference of the caller's own.
    GCancellable* Take()
    {
        std::lock_guard lock(m_mutex);
        return G_CANCELLABLE(g_object_ref(m_current));
    }
    void CancelAll()
    {
        std::lock_guard lock(m_mutex);
        g_cancellable_cancel(m_current);
        g_object_unref(m_current);
        m_current = g_cancellable_new();
    }

private:
    std::mutex m_mutex;
    GCancellable* m_current;
};

SecretServiceKeyStore::SecretServiceKeyStore()
    : m_calls(std::make_unique<Calls>())
{
}

SecretServiceKeyStore::~SecretServiceKeyStore() = default;

void SecretServiceKeyStore::CancelQuestions() const
{
    m_calls->CancelAll();
}

struct SecretServiceKeyStore::Answer {
    std::optional<SecretKey> key;
    bool keyHeldLocked = false;
};

std::optional<SecretKey> SecretServiceKeyStore::loadKey() const
{
    return Ask(Question::Unlock).key;
}

std::optional<SecretKey> SecretServiceKeyStore::loadKeyQuietly() const
{
    // A locked keyring stays locked: no prompt, and no secret loaded from it.
    return Ask(Question::Quietly).key;
}

std::optional<SecretKey> SecretServiceKeyStore::loadOrCreateKey() const
{
    return Ask(Question::UnlockOrCreate).key;
}

bool SecretServiceKeyStore::holdsLockedKey() const
{
    return Ask(Question::Quietly).keyHeldLocked;
}

SecretServiceKeyStore::Answer SecretServiceKeyStore::Ask(Question question) const
{
    GCancellable* cancellable = m_calls->Take();
    Answer answer;
    if (SecretService* service = OpenService(cancellable)) {
        Lookup found = Search(service, question != Question::Quietly, cancellable);
        answer.keyHeldLocked = found.keyHeldLocked;
        if (found.key)
            answer.key.emplace(std::move(*found.key));
        // A key kept but not given (the user declined the unlock) is not
        // replaced by a second one.
        else if (question == Question::UnlockOrCreate && found.serviceAnswered && !found.keyHeldLocked
                 && !g_cancellable_is_cancelled(cancellable)) {
            if (std::optional<SecretKey> made = StoreNewKey(service, cancellable))
                answer.key.emplace(std::move(*made));
        }
        g_object_unref(service);
    }
    g_object_unref(cancellable);
    return answer;
}
