#!/usr/bin/env bash
# Prepares a PostgreSQL server (Debian's "postgresql" package) for OrvoWin: the login role and
# the database the stations share, with the German collation of the dataset layer.
#
#   pg-server-setup.sh [--port 5432] [--database orvowin] [--role orvo] [--allow <network>]...
#                      [--host <server> --admin <superuser>] [--server-host <name stations use>]
#
# Without --host it runs psql as the "postgres" user over the local socket (run it as root).
# The role's password is read from the terminal without echo, or as the first line of standard
# input; never from the command line. Running it again is harmless; an existing database that
# holds tables is left untouched (exit status 3).
set -euo pipefail

port=5432 host="" admin=postgres database=orvowin role=orvo server_host="" allow=()

die() { echo "$1" >&2; exit "${2:-1}"; }
usage() { sed -n '2,12s/^# \{0,1\}//p' "$0" >&2; exit 2; }

while (($#)); do
  case "$1" in
    --port) port=${2:-}; shift 2 ;;
    --host) host=${2:-}; shift 2 ;;
    --admin) admin=${2:-}; shift 2 ;;
    --database) database=${2:-}; shift 2 ;;
    --role) role=${2:-}; shift 2 ;;
    --allow) allow+=("${2:-}"); shift 2 ;;
    --server-host) server_host=${2:-}; shift 2 ;;
    -h|--help) usage ;;
    *) echo "Unbekannte Option: $1" >&2; usage ;;
  esac
done

# Names and networks go into SQL and pg_hba.conf: only plain forms are accepted.
[[ $port =~ ^[0-9]{1,5}$ ]] || die "Ungültiger Port: $port" 2
for name in "$database" "$role" "$admin"; do
  [[ $name =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || die "Ungültiger Name: '$name' (erlaubt: a-z, 0-9, _)" 2
done
for net in "${allow[@]}"; do
  [[ $net =~ ^[0-9A-Fa-f:.]+/[0-9]{1,3}$ ]] || die "Ungültiges Netz: '$net' (Form 192.168.1.0/24)" 2
done

# psql as the administrator on one database; further arguments follow.
psql_admin() {
  local db=$1; shift
  if [ -n "$host" ]; then
    psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U "$admin" -d "$db" "$@"
  elif [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- psql -X -q -v ON_ERROR_STOP=1 -p "$port" -U "$admin" -d "$db" "$@")
  else
    psql -X -q -v ON_ERROR_STOP=1 -p "$port" -U "$admin" -d "$db" "$@"
  fi
}
query() { psql_admin "$1" -At -c "$2"; }

version=$(query postgres "SHOW server_version_num") || die "Keine Verbindung zum PostgreSQL-Server (Port $port)."
((version >= 150000)) || die "PostgreSQL 15 oder neuer ist nötig (gefunden: $version)."
[ "$(query postgres "SELECT rolsuper FROM pg_roles WHERE rolname = current_user")" = t ] ||
  die "Der Benutzer $admin ist kein Superuser des Servers."
[ "$(query postgres "SELECT count(*) > 0 FROM pg_collation WHERE collprovider = 'i'")" = t ] ||
  die "Der Server ist ohne ICU gebaut: die deutsche Sortierung fehlt."

db_exists=$(query postgres "SELECT count(*) FROM pg_database WHERE datname = '$database'")
if [ "$db_exists" = 1 ]; then
  tables=$(query "$database" "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE c.relkind IN ('r','p','v','m','f') AND n.nspname NOT IN ('pg_catalog','information_schema')
    AND n.nspname NOT LIKE 'pg\_toast%' AND n.nspname NOT LIKE 'pg\_temp%'")
  if [ "$tables" != 0 ]; then
    die "Die Datenbank $database enthält schon Tabellen ($tables): nichts geändert." 3
  fi
fi
role_exists=$(query postgres "SELECT count(*) FROM pg_roles WHERE rolname = '$role'")

# The password: asked twice on a terminal, else the first line of standard input.
password=""
if [ -t 0 ]; then
  hint=""; [ "$role_exists" = 1 ] && hint=" (leer: unverändert)"
  IFS= read -rs -p "Passwort für die Datenbankrolle $role$hint: " password; echo >&2
  if [ -n "$password" ]; then
    IFS= read -rs -p "Passwort wiederholen: " again; echo >&2
    [ "$password" = "$again" ] || die "Die beiden Eingaben sind verschieden: nichts geändert."
    unset again
  fi
else
  IFS= read -r password || true
fi
[ -n "$password" ] || [ "$role_exists" = 1 ] || die "Die Rolle $role gibt es noch nicht: ein Passwort ist nötig."
[[ $password =~ ^[[:space:]] || $password =~ [[:space:]]$ ]] &&
  die "Das Passwort beginnt oder endet mit einem Leerzeichen: die Konfiguration kann es so nicht speichern."

# The password travels only through psql's standard input (printf is a shell builtin) and is
# kept out of the server log; terse errors never repeat the statement.
{
  printf '%s\n' '\set VERBOSITY terse' \
    "SET client_min_messages = warning;" "SET log_statement = 'none';" "SET log_min_error_statement = 'panic';" "SET log_min_duration_statement = -1;"
  [ "$role_exists" = 1 ] || printf '%s\n' "CREATE ROLE $role LOGIN;"
  [ -z "$password" ] || printf '%s\n' "ALTER ROLE $role LOGIN PASSWORD '${password//\'/\'\'}';"
  [ "$db_exists" = 1 ] || printf '%s\n' "CREATE DATABASE $database OWNER $role ENCODING 'UTF8' LOCALE_PROVIDER icu \
ICU_LOCALE 'de-CH' LOCALE 'C.UTF-8' TEMPLATE template0;"
  printf '%s\n' "ALTER DATABASE $database OWNER TO $role;" "REVOKE ALL ON DATABASE $database FROM PUBLIC;" \
    "GRANT CONNECT, TEMPORARY ON DATABASE $database TO $role;"
} | psql_admin postgres -f -
unset password

# The schema belongs to the role; the collation is the one the program creates on connect.
psql_admin "$database" -f - <<SQL
SET client_min_messages = warning;
ALTER SCHEMA public OWNER TO $role;
CREATE COLLATION IF NOT EXISTS orvo_de (provider = icu, locale = 'de-CH-u-ks-level2', deterministic = false);
ALTER COLLATION orvo_de OWNER TO $role;
SQL

# Stations in the given networks may log in, only with TLS and the password.
restart=""
if ((${#allow[@]})); then
  hba=$(query postgres "SHOW hba_file")
  for net in "${allow[@]}"; do
    line="hostssl $database $role $net scram-sha-256"
    if [ -w "$hba" ] && { [ -z "$host" ] || [ "$host" = localhost ] || [ "$host" = 127.0.0.1 ]; }; then
      grep -qxF "$line" "$hba" || echo "$line" >>"$hba"
    else
      echo "In $hba auf dem Server eintragen: $line" >&2
    fi
  done
  if [ "$(query postgres "SHOW listen_addresses")" != "*" ]; then
    query postgres "ALTER SYSTEM SET listen_addresses = '*'" >/dev/null
    restart=1
  fi
  # TLS on when the server's certificate is there (Debian: the machine's "snakeoil" one).
  if [ "$(query postgres "SHOW ssl")" != on ] && [ -z "$host" ] && [ "$(id -u)" -eq 0 ]; then
    data=$(query postgres "SHOW data_directory")
    cert=$(query postgres "SHOW ssl_cert_file"); key=$(query postgres "SHOW ssl_key_file")
    [[ $cert == /* ]] || cert=$data/$cert
    [[ $key == /* ]] || key=$data/$key
    if runuser -u postgres -- test -r "$cert" && runuser -u postgres -- test -r "$key"; then
      query postgres "ALTER SYSTEM SET ssl = on" >/dev/null
    fi
  fi
  query postgres "SELECT pg_reload_conf()" >/dev/null
  sleep 1
  if [ "$(query postgres "SHOW ssl")" != on ]; then
    echo "Achtung: TLS ist auf dem Server aus, die Zeilen 'hostssl' lassen so niemanden ein. Ein Zertifikat" >&2
    echo "anlegen (Debian: make-ssl-cert generate-default-snakeoil) und das Skript noch einmal aufrufen." >&2
  fi
fi

server_host=${server_host:-${host:-$(hostname -f 2>/dev/null || hostname)}}
alias_name=$database; [ "$database" = orvowin ] && alias_name=OrvoWin
cat <<TXT
Der Server ist bereit: Datenbank $database, Rolle $role.

In die Hauptkonfiguration (OrvoWinZe.INI) der Stationen:
  [DATABASEENGINE]
  UseRemoteServer=1
  ServerName=orvo@$server_host:$port
  [DATABASE]
  AliasName=$alias_name

Benutzer und Passwort (kodiert) schreibt:
  orvo-credentials --config <Arbeitsordner>/OrvoWinZe.INI --user $role
Die Daten der SQLite-Datei übernimmt:
  orvo-migrate --from-sqlite <Arbeitsordner>/DataBase/OrvoWin.sqlite --to-pg "host=$server_host port=$port dbname=$database" --config <Arbeitsordner>/OrvoWinZe.INI
TXT
if [ -n "$restart" ]; then
  echo
  echo "Damit der Server im Netz erreichbar wird, einmal neu starten: systemctl restart postgresql"
fi
