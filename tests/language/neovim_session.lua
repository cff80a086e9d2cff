-- Headless Neovim's own language client drives the language server through command files of a
-- fresh game folder, writes what it reads back one answer a line, and compares that with the
-- expected answers (lines counted from 1, columns from 0 as the protocol counts them); a
-- difference (or no answer in time) makes Neovim's exit status 1.
--   KESTRANE_SERVER   the program to start with --lsp (kestrane-sim or kestrane.exe)
--   KESTRANE_WINE     tools/wine, when the program is kestrane.exe
--   KESTRANE_EXPECTED the expected answers
local function session()
  local wait = 120000
  local game = vim.fn.tempname() .. '/game'
  vim.fn.mkdir(game .. '/fl_file', 'p')
  local function write(name, text)
    local file = assert(io.open(game .. '/fl_file/' .. name, 'wb'))
    file:write(text)
    file:close()
  end
  write('places.txt', 'loc 3 40,20\ntime 2 300 1\n')
  write('wave.txt', 'grp 2 LP3\n')
  write('main.txt',
    'grp 0 LP3\ngrp 1 lp3\nload places\nspwn 0\nreset loc 3\nloc 0 300,20\nreset loc\n')
  write('typing.txt', 'grp 0 \nload \n')

  local answers, diagnostics = {}, nil
  local function say(text)
    -- Paths as seen from the game folder, so that any folder gives the same answers.
    local folder = vim.pesc(vim.uri_from_fname(game) .. '/')
    table.insert(answers, (text:gsub('\n', ' | '):gsub(folder, '')))
  end
  local cmd = { vim.env.KESTRANE_SERVER, '--lsp' }
  if vim.env.KESTRANE_WINE then table.insert(cmd, 1, vim.env.KESTRANE_WINE) end
  local client = vim.lsp.get_client_by_id(vim.lsp.start_client({
    cmd = cmd,
    cmd_cwd = game,
    root_dir = game,
    init_options = { advance = 1000 },
    handlers = {
      ['textDocument/publishDiagnostics'] = function(_, result)
        if result.uri:match('main.txt$') then diagnostics = result.diagnostics end
      end,
    },
  }))
  local function open(name)
    vim.cmd('edit ' .. game .. '/fl_file/' .. name)
    vim.lsp.buf_attach_client(0, client.id)
    return vim.api.nvim_get_current_buf()
  end
  local function ask(buffer, method, line, character, extra)
    local params = vim.tbl_extend('force', {
      textDocument = { uri = vim.uri_from_bufnr(buffer) },
      position = { line = line, character = character },
    }, extra or {})
    local reply = assert(client.request_sync(method, params, wait, buffer), method .. ': no answer')
    return assert(reply.result, method .. ': ' .. vim.inspect(reply.err))
  end

  local main = open('main.txt')
  assert(vim.wait(wait, function() return diagnostics ~= nil end), 'no diagnostics')
  for _, d in ipairs(diagnostics) do
    local related = {}
    for _, r in ipairs(d.relatedInformation or {}) do
      table.insert(related, r.location.uri .. ':' .. (r.location.range.start.line + 1))
    end
    say(string.format('diagnostic %d %s %s: %s%s', d.range.start.line + 1,
      d.severity == 1 and 'error' or 'warning', d.code or '-', d.message,
      #related > 0 and ' (' .. table.concat(related, ' ') .. ')' or ''))
  end
  for _, at in ipairs({ { 0, 1 }, { 0, 7 }, { 3, 5 } }) do
    local hover = ask(main, 'textDocument/hover', at[1], at[2])
    say(string.format('hover %d:%d %s', at[1] + 1, at[2], hover.contents.value))
  end
  local definition = ask(main, 'textDocument/definition', 4, 10)[1]
  say('definition 5:10 ' .. definition.uri .. ':' .. (definition.range.start.line + 1))
  local actions = ask(main, 'textDocument/codeAction', 1, 0, {
    range = { start = { line = 1, character = 0 }, ['end'] = { line = 1, character = 9 } },
    context = { diagnostics = {} },
  })
  vim.lsp.util.apply_workspace_edit(actions[1].edit, client.offset_encoding)
  local mended = vim.api.nvim_buf_get_lines(main, 1, 2, true)[1]
  say('code action 2 "' .. actions[1].title .. '": ' .. mended)

  local typing = open('typing.txt')
  for _, at in ipairs({ { 0, 6 }, { 1, 5 } }) do
    local labels = {}
    for _, item in ipairs(ask(typing, 'textDocument/completion', at[1], at[2])) do
      table.insert(labels, item.label)
    end
    say(string.format('completion %d:%d %s', at[1] + 1, at[2], table.concat(labels, ' ')))
  end
  client.stop()
  return answers
end

-- Where Wine cannot run, tools/wine says why and the test is skipped.
if vim.env.KESTRANE_WINE then
  local how = vim.fn.system({ vim.env.KESTRANE_WINE, '--check' })
  if vim.v.shell_error ~= 0 then
    io.stdout:write(how)
    vim.cmd('qall!')
  end
end
local ok, answers = pcall(session)
local expected = vim.fn.readfile(vim.env.KESTRANE_EXPECTED)
if not ok then
  io.stdout:write(answers .. '\n')
  vim.cmd('cquit 1')
elseif not vim.deep_equal(answers, expected) then
  io.stdout:write('expected:\n' .. table.concat(expected, '\n') .. '\nread back:\n' ..
    table.concat(answers, '\n') .. '\n')
  vim.cmd('cquit 1')
end
vim.cmd('qall!')
