#!/usr/bin/env bash
# The real webmail for the tests: Roundcube 1.6 (Debian's package, elastic
# skin, sqlite) served by lighttpd and php-cgi over Dovecot IMAP, all in a
# folder of the test's own and on loopback ports of its own. Nothing under
# /etc is changed: Roundcube reads its config folder from
# ROUNDCUBE_CONFIG_DIR, Dovecot and lighttpd run with configs of their own.
#
#   rig.sh start DIR [KEY=VALUE...]  start the daemons (see the keys below)
#   rig.sh stop DIR                  end the daemons started in DIR
#   rig.sh user DIR NAME PASSWORD    add a mailbox user
#   rig.sh deliver DIR USER SUBJECT FROM   put a mail (unread) in USER's inbox
#   rig.sh flags DIR USER            one line per mail: "uid flags"
#   rig.sh config DIR KEY=VALUE...   change Roundcube's settings (next request)
#   rig.sh login DIR USER PASSWORD   log in as a browser would (its own cookies);
#                                    prints the answer's HTTP status (302: in)
#   rig.sh logins DIR                how many logins were sent to Roundcube
#   rig.sh expire DIR                Roundcube forgets every session
#   rig.sh signed-in DIR             the ids of the sessions signed in, one a line
#
# Keys for start and config: http_port (8780), imap_port (14300),
# language (Roundcube's interface language, e.g. de_DE), login_rate_limit
# (failures a minute, Roundcube's default 3), session_lifetime (minutes),
# imap_delay_ms (Dovecot answers through a proxy that holds each answer
# this long: a slow server).
# By hand:  tests/roundcube/rig.sh start /tmp/rc; tests/roundcube/rig.sh user /tmp/rc alice secret
#           then http://127.0.0.1:8780/ in a browser; tests/roundcube/rig.sh stop /tmp/rc
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
command=${1:?command}
dir=${2:?folder}
shift 2
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

settings="$dir/settings"

setting() {  # name default
    local value
    value=$( (sed -n "s/^$1=//p" "$settings" 2>/dev/null || true) | tail -n 1)
    echo "${value:-$2}"
}

remember() {  # KEY=VALUE...
    local pair
    for pair in "$@"; do
        case "$pair" in
            *=*) ;;
            *) echo "rig: not KEY=VALUE: $pair" >&2; exit 2 ;;
        esac
        echo "$pair" >> "$settings"
    done
}

doveadm_() {
    doveadm -c "$dir/dovecot/dovecot.conf" "$@"
}

wait_for_port() {  # port what
    local i
    for i in $(seq 1 200); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; then
            return 0
        fi
        sleep 0.05
    done
    echo "rig: $2 did not come up on port $1" >&2
    return 1
}

write_roundcube_config() {
    local imap_port=$(setting imap_port 14300)
    [ -n "$(setting imap_delay_ms '')" ] && imap_port=$(setting proxy_port $((imap_port + 1)))
    {
        echo "<?php"
        echo "\$config = [];"
        echo "\$config['db_dsnw'] = 'sqlite:///$dir/roundcube/roundcube.db?mode=0600';"
        echo "\$config['imap_host'] = '127.0.0.1:$imap_port';"
        echo "\$config['smtp_host'] = '';"
        echo "\$config['des_key'] = '$(setting des_key x)';"
        echo "\$config['skin'] = 'elastic';"
        echo "\$config['plugins'] = [];"
        echo "\$config['log_dir'] = '$dir/roundcube/logs/';"
        echo "\$config['temp_dir'] = '$dir/roundcube/temp/';"
        echo "\$config['enable_installer'] = false;"
        echo "\$config['enable_spellcheck'] = false;"
        # Every login, refused ones too, in logs/userlogins.log: the tests count them.
        echo "\$config['log_logins'] = true;"
        echo "\$config['login_rate_limit'] = $(setting login_rate_limit 3);"
        echo "\$config['session_lifetime'] = $(setting session_lifetime 10);"
        local language=$(setting language '')
        [ -n "$language" ] && echo "\$config['language'] = '$language';"
        # The refresh would ask the server on its own between the checks.
        echo "\$config['refresh_interval'] = 0;"
    } > "$dir/roundcube/config.inc.php.new"
    mv "$dir/roundcube/config.inc.php.new" "$dir/roundcube/config.inc.php"
}

start() {
    remember "$@"
    grep -qs '^des_key=' "$settings" || remember "des_key=$(head -c 18 /dev/urandom | base64 | tr '+/' 'xy')"
    local http_port=$(setting http_port 8780) imap_port=$(setting imap_port 14300)
    local me=$(id -un) group=$(id -gn)
    # Dovecot's login and helper processes never run as root: as root they
    # run as the package's own users, otherwise as the test's user.
    # The mails belong to the test's user, or to Dovecot's (no mail is
    # ever root's).
    local login_user=$me internal_user=$me mail_user=$me mail_group=$group
    if [ "$(id -u)" -eq 0 ]; then
        login_user=dovenull
        internal_user=dovecot
        mail_user=dovecot
        mail_group=dovecot
    fi
    mkdir -p "$dir/dovecot/run" "$dir/dovecot/state" "$dir/mail" "$dir/roundcube/logs" "$dir/roundcube/temp" \
        "$dir/roundcube/sessions" "$dir/lighttpd"
    touch "$dir/dovecot/users"
    [ "$(id -u)" -eq 0 ] && chown dovecot:dovecot "$dir/mail"

    cat > "$dir/dovecot/dovecot.conf" <<CONF
protocols = imap
listen = 127.0.0.1
base_dir = $dir/dovecot/run
state_dir = $dir/dovecot/state
log_path = $dir/dovecot/dovecot.log
ssl = no
auth_mechanisms = plain login
disable_plaintext_auth = no
# A refused password is answered at once (the default holds it two seconds).
auth_failure_delay = 0
default_internal_user = $internal_user
default_login_user = $login_user
first_valid_uid = $(id -u "$mail_user")
first_valid_gid = $(getent group "$mail_group" | cut -d: -f3)
mail_location = maildir:$dir/mail/%u/Maildir
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $dir/dovecot/users
}
userdb {
  driver = static
  args = uid=$mail_user gid=$mail_group home=$dir/mail/%u
}
service imap-login {
  chroot =
  inet_listener imap {
    address = 127.0.0.1
    port = $imap_port
  }
  inet_listener imaps {
    port = 0
  }
}
# Nor does a refused password from the same address wait longer each time
# (4, 8, then 15 s): the tests refuse on purpose, and Roundcube's own lock
# is what they look at.
service anvil {
  chroot =
  unix_listener anvil-auth-penalty {
    mode = 0
  }
}
CONF
    dovecot -c "$dir/dovecot/dovecot.conf"
    wait_for_port "$imap_port" Dovecot

    local delay=$(setting imap_delay_ms '')
    if [ -n "$delay" ]; then
        local proxy_port=$((imap_port + 1))
        remember "proxy_port=$proxy_port"
        python3 "$here/slow-proxy.py" "$proxy_port" "$imap_port" "$delay" > "$dir/proxy.log" 2>&1 &
        echo $! > "$dir/proxy.pid"
        wait_for_port "$proxy_port" "the slow proxy"
    fi

    [ -f "$dir/roundcube/roundcube.db" ] ||
        sqlite3 "$dir/roundcube/roundcube.db" < /usr/share/roundcube/SQL/sqlite.initial.sql
    # Roundcube's built-in defaults, read where the package keeps them.
    ln -sf /etc/roundcube/defaults.inc.php "$dir/roundcube/defaults.inc.php"
    ln -sf /etc/roundcube/mimetypes.php "$dir/roundcube/mimetypes.php"
    write_roundcube_config

    cat > "$dir/lighttpd/lighttpd.conf" <<CONF
server.modules = ("mod_access", "mod_fastcgi")
server.document-root = "/var/lib/roundcube/public_html"
server.bind = "127.0.0.1"
server.port = $http_port
server.errorlog = "$dir/lighttpd/error.log"
server.pid-file = "$dir/lighttpd/lighttpd.pid"
server.upload-dirs = ("$dir/roundcube/temp")
server.follow-symlink = "enable"
index-file.names = ("index.php")
mimetype.assign = (".css" => "text/css", ".js" => "application/javascript", ".svg" => "image/svg+xml",
                   ".png" => "image/png", ".gif" => "image/gif", ".woff2" => "font/woff2", ".woff" => "font/woff",
                   ".html" => "text/html", ".ico" => "image/x-icon", ".json" => "application/json")
fastcgi.server = (".php" => ((
    "bin-path" => "/usr/bin/php-cgi",
    "socket" => "$dir/lighttpd/php.socket",
    "max-procs" => 1,
    "bin-environment" => (
        "PHP_FCGI_CHILDREN" => "2",
        "PHP_FCGI_MAX_REQUESTS" => "10000",
        "ROUNDCUBE_CONFIG_DIR" => "$dir/roundcube"
    ),
    "bin-copy-environment" => ("PATH")
)))
CONF
    lighttpd -f "$dir/lighttpd/lighttpd.conf"
    wait_for_port "$http_port" lighttpd
}

stop() {
    local pid
    if [ -f "$dir/lighttpd/lighttpd.pid" ]; then
        pid=$(cat "$dir/lighttpd/lighttpd.pid")
        kill "$pid" 2>/dev/null || true
        rm -f "$dir/lighttpd/lighttpd.pid"
    fi
    if [ -f "$dir/proxy.pid" ]; then
        kill "$(cat "$dir/proxy.pid")" 2>/dev/null || true
        rm -f "$dir/proxy.pid"
    fi
    # Dovecot's master, asked to stop, holds its port for two seconds
    # more while its log process drains; nothing of the rig's mail is
    # worth keeping, so its whole process group ends at once, and the
    # port is free when this returns.
    if [ -f "$dir/dovecot/run/master.pid" ]; then
        pid=$(cat "$dir/dovecot/run/master.pid")
        if [ "$(ps -o pgid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$pid" ]; then
            kill -KILL -- "-$pid" 2>/dev/null || true
            # Gone once none of them runs (the dead wait to be reaped).
            while ps -e -o pgid=,stat= | awk -v g="$pid" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }'; do
                sleep 0.02
            done
        fi
        rm -f "$dir/dovecot/run/master.pid"
    fi
}

case "$command" in
    start) start "$@" ;;
    stop) stop ;;
    user)
        echo "$1:{PLAIN}$2" >> "$dir/dovecot/users"
        doveadm_ mailbox create -u "$1" INBOX 2>/dev/null || true
        ;;
    deliver)
        printf 'From: %s\r\nTo: %s\r\nSubject: %s\r\nDate: %s\r\nMessage-ID: <%s@rig>\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nA mail for the tests.\r\n' \
            "$3" "$1" "$2" "$(date -R)" "$(head -c 9 /dev/urandom | base64 | tr '+/' 'xy')" |
            doveadm_ save -u "$1" -m INBOX
        ;;
    flags) doveadm_ fetch -u "$1" 'uid flags' mailbox INBOX ;;
    config)
        remember "$@"
        write_roundcube_config
        ;;
    login)
        jar="$dir/login-cookies"
        rm -f "$jar"
        token=$(curl -s -c "$jar" -b "$jar" "http://127.0.0.1:$(setting http_port 8780)/" |
            sed -n 's/.*name="_token" value="\([^"]*\)".*/\1/p' | head -n 1)
        curl -s -o /dev/null -w '%{http_code}\n' -c "$jar" -b "$jar" \
            --data-urlencode "_token=$token" --data "_task=login&_action=login&_timezone=UTC&_url=" \
            --data-urlencode "_user=$1" --data-urlencode "_pass=$2" \
            "http://127.0.0.1:$(setting http_port 8780)/?_task=login"
        ;;
    logins) cat "$dir/roundcube/logs/userlogins.log" 2>/dev/null | wc -l ;;
    expire) sqlite3 "$dir/roundcube/roundcube.db" 'DELETE FROM session;' ;;
    signed-in)  # the ids of the sessions signed in to an account, one a line
        sqlite3 -separator ' ' "$dir/roundcube/roundcube.db" 'SELECT sess_id, vars FROM session;' |
            while read -r id vars; do
                if printf '%s' "$vars" | base64 -d 2>/dev/null | grep -q 'user_id|'; then echo "$id"; fi
            done ;;
    *) echo "rig: unknown command $command" >&2; exit 2 ;;
esac
