// The forum pages' side of the game's page protocol. The page asks the game for the session token
// (NEED_TOKEN), talks to the forum API with it, and sends the game messages as "app://PATH?name=value&...".
// Everything the players wrote is put into the page as text, never as markup.
'use strict';
const Forum = (() => {
  const query = new URLSearchParams(location.search);
  let token = '';
  let onReady = null;

  function send(raw) {
    const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.game;
    if (handler) handler.postMessage(raw); else location.href = raw;
  }
  function message(path, args) {
    const parts = (args || []).map(([k, v]) => encodeURIComponent(k) + '=' + encodeURIComponent(v));
    send('app://' + path + (parts.length ? '?' + parts.join('&') : ''));
  }
  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function toast(text) {
    const t = document.getElementById('toast');
    t.textContent = text;
    t.classList.add('on');
    clearTimeout(toast.timer);
    toast.timer = setTimeout(() => t.classList.remove('on'), 2500);
  }
  async function api(path, body) {
    try {
      const res = await fetch('/' + path, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'Authorization': 'Bearer ' + token },
        body: JSON.stringify(body || {}),
      });
      const reply = await res.json();
      if (reply.status !== 'success') { toast(reply.message || '操作失敗'); return null; }
      return reply.data;
    } catch (e) {
      toast('連線失敗，請稍後再試');
      return null;
    }
  }
  function shortTime(stamp) { return (stamp || '').slice(5, 16).replace('-', '/'); }

  // A post card; `link` false on the comment page's own post.
  function postCard(p, link) {
    const card = el('div', 'card');
    card.dataset.sn = p.sn;
    const head = el('div', 'row');
    const avatar = el('div', 'avatar', (p.name || '?').slice(0, 1));
    const who = el('div', 'grow');
    const name = el('button', 'name', p.name || '玩家');
    name.onclick = () => openPerson(p.user);
    who.append(name, el('div', 'time', shortTime(p.time)));
    head.append(avatar, who);
    card.append(head, el('div', 'content', p.content));
    if (p.tags && p.tags.length) {
      const tags = el('div', 'tags');
      for (const t of p.tags) {
        const b = el('button', 'tag', '#' + t.tagName + ' ' + t.tag);
        // The tag record rides in the second "&" piece, as the game reads it.
        b.onclick = () => openTag(t.tag);
        tags.append(b);
      }
      card.append(tags);
    }
    const actions = el('div', 'actions');
    const like = el('button', p.like_type ? 'on' : '', '♥ ' + p.like_num);
    const comment = el('button', '', '留言 ' + p.comment_num);
    const fav = el('button', p.fav_type ? 'on' : '', '★ ' + p.fav_num);
    like.className += ' like'; comment.className += ' cmt'; fav.className += ' fav';
    like.onclick = async () => {
      const d = await api('forum/like', { sn: p.sn, on: !p.like_type });
      if (d) { p.like_type = d.type; p.like_num = d.num; paint(); }
    };
    fav.onclick = async () => {
      const d = await api('forum/fav', { sn: p.sn, on: !p.fav_type });
      if (d) { p.fav_type = d.type; p.fav_num = d.num; paint(); }
    };
    if (link) comment.onclick = () => message('COMMENT', [['link', 'comment.html'], ['user_id', '-1'], ['sn', p.sn]]);
    function paint() {
      like.textContent = '♥ ' + p.like_num; like.classList.toggle('on', !!p.like_type);
      fav.textContent = '★ ' + p.fav_num; fav.classList.toggle('on', !!p.fav_type);
      comment.textContent = '留言 ' + p.comment_num;
    }
    card.post = p;
    card.paint = paint;
    actions.append(like, comment, fav);
    card.append(actions);
    return card;
  }
  // A follow toggle for player `user`; `state` holds follow_type and gets the answer.
  function followButton(user, state, changed) {
    const b = el('button', 'follow');
    const paint = () => {
      b.textContent = state.follow_type ? '已追蹤' : '＋ 追蹤';
      b.classList.toggle('on', !!state.follow_type);
    };
    b.onclick = async (e) => {
      e.stopPropagation();
      const d = await api('forum/follow', { user, on: !state.follow_type });
      if (d) { state.follow_type = d.type; paint(); if (changed) changed(d); }
    };
    paint();
    return b;
  }
  function openPerson(user) {
    message('PERSON', [['link', 'personal.html'], ['user_id', '-1'], ['user', user]]);
  }
  // The following or fans list of the page's "user", each row opening that player's page.
  async function people(mode) {
    const user = query.get('user') || '';
    const me = query.get('user_id') || '';
    const box = document.getElementById('people');
    const d = await api('forum/people', { mode, user });
    if (!d) return;
    document.getElementById('owner').textContent = d.name || '玩家';
    document.getElementById('count').textContent = d.players.length;
    box.replaceChildren();
    if (!d.players.length) {
      box.append(el('div', 'empty', mode === 'fans' ? '還沒有粉絲，多發文讓大家認識你吧！' : '還沒有追蹤任何玩家'));
      return;
    }
    const card = el('div', 'card list');
    for (const p of d.players) {
      const row = el('div', 'person row');
      const who = el('div', 'grow');
      who.append(el('div', 'name', p.name || '玩家'), el('div', 'time', '文章 ' + p.post_num + '　粉絲 ' + p.fan_num));
      row.append(el('div', 'avatar', (p.name || '?').slice(0, 1)), who);
      if (p.user !== me) row.append(followButton(p.user, p));
      row.onclick = () => openPerson(p.user);
      card.append(row);
    }
    box.append(card);
  }
  function signed(rate) { return (rate > 0 ? '+' : '') + Number(rate).toFixed(2) + '%'; }
  function trend(rate) { return rate > 0 ? 'rise' : rate < 0 ? 'fall' : 'flat'; }
  function openTag(code) {
    // The tag record rides in the second "&" piece, as the game reads it.
    send('app://TAG?from=page&type=1,tag_type=1,tag_value=' + encodeURIComponent(code) + ',user_id=-1,sn=0');
  }

  function postList(box, posts, emptyText) {
    box.replaceChildren();
    if (!posts || !posts.length) { box.append(el('div', 'empty', emptyText)); return; }
    for (const p of posts) box.append(postCard(p, true));
  }

  // Functions the game calls.
  window.setToken = (text) => {
    const s = String(text);
    token = s.startsWith('NetWorkToken=') ? s.slice('NetWorkToken='.length) : s;
    if (onReady) { const f = onReady; onReady = null; f(); }
    return 'ok';
  };
  window.loading = (on) => document.getElementById('busy').classList.toggle('on', Number(on) === 1);
  window.imgClose = () => document.querySelectorAll('.overlay').forEach((o) => o.remove());
  // The like, favourite and comment count of a post after its comment page closed.
  window.setAtt = (sn, likeType, favType, commentNum) => {
    for (const card of document.querySelectorAll('.card[data-sn]')) {
      if (card.dataset.sn !== String(sn) || !card.post) continue;
      const p = card.post;
      const lt = Number(likeType), ft = Number(favType);
      if (lt !== p.like_type) p.like_num += lt ? 1 : -1;
      if (ft !== p.fav_type) p.fav_num += ft ? 1 : -1;
      p.like_type = lt; p.fav_type = ft;
      p.comment_num = Number(commentNum) || 0;
      card.paint();
    }
  };

  function start(ready) {
    onReady = ready;
    document.body.append(Object.assign(el('div'), { id: 'busy' }), Object.assign(el('div'), { id: 'toast' }));
    document.getElementById('busy').append(el('div', 'spinner'));
    message('NEED_TOKEN');
  }

  return { query, send, message, el, api, toast, postCard, postList, start, followButton, openPerson, people,
           signed, trend, openTag };
})();
